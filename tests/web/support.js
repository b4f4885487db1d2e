// What the browser tests share: the built site served on localhost, Debian's chromium driven
// headless through Playwright with a fresh profile, the page's boxes answered as a user would,
// and ornavel-batch run for the same inputs.
// The site folder comes from ORNAVEL_SITE, the native runner from ORNAVEL_BATCH.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.ORNAVEL_SITE ?? path.join(root, 'build-web/site');
const batch = process.env.ORNAVEL_BATCH ?? path.join(root, 'build/batch/ornavel-batch');
const chromiumPath = process.env.ORNAVEL_CHROMIUM ?? '/usr/bin/chromium';

const kArchiveFiles = ['sizes.csv', 'fitness.csv', 'evo.csv', 'imprint.csv', 'imprintprob.csv'];

function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// The page in a browser of its own; close() ends both and removes the profile.
async function openPage({ width = 1400, height = 900 } = {}) {
  const { server, url } = await serve(site);
  const profile = temporaryFolder('ornavel-chromium-');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    acceptDownloads: true,
    viewport: { width, height },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(url);
  await page.waitForSelector('body[data-first-picture]');
  return {
    page,
    url,
    problems,
    async close() {
      await context.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

async function menu(page, title, item) {
  await page.click(`.menu-title:text-is("${title}")`);
  await page.click(`.menu.open .menu-items > :text-is("${item}")`);
}

// Answers the input box the last click opened.
async function answer(page, text) {
  await page.waitForSelector('#askDialog[open]');
  await page.fill('#askInput', String(text));
  await page.click('#askOk');
  await page.waitForSelector('#askDialog:not([open])', { state: 'attached' });
}

async function confirm(page) {
  await page.waitForSelector('#confirmDialog[open]');
  await page.click('#confirmOk');
}

// The message box's text and details, closing it.
async function message(page) {
  await page.waitForSelector('#messageDialog[open]');
  const text = await page.textContent('#messageText');
  const details = await page.textContent('#messageDetailsText');
  await page.click('#messageOk');
  return { text, details };
}

// The views draw a snapshot a frame after it arrives; the tests look at what is drawn.
async function drawn(page) {
  await page.waitForFunction(() => document.body.dataset.drawn === document.body.dataset.snapshots);
}

async function waitGeneration(page, generation) {
  await page.waitForFunction((g) => {
    const body = document.body.dataset;
    return body.running === 'false' && body.generation === String(g) && body.drawn === body.snapshots;
  }, generation);
}

// Does what act does and waits until the worker's answer to it is drawn.
async function answered(page, act) {
  const before = await page.evaluate(() => Number(document.body.dataset.snapshots));
  await act();
  await page.waitForFunction((n) => {
    const body = document.body.dataset;
    return Number(body.snapshots) > n && body.drawn === body.snapshots;
  }, before);
}

async function addBirds(page, strategy, count) {
  await menu(page, 'Populace', 'Přidej ptáky…');
  await page.waitForSelector('#createBirdsDialog[open]');
  await page.selectOption('#createStrategy', { label: strategy });
  await page.fill('#createCount', String(count));
  await answered(page, () => page.click('#createOk'));
}

async function steps(page, count) {
  const from = Number(await page.evaluate(() => document.body.dataset.generation));
  await menu(page, 'Populace', 'Kroky…');
  await answer(page, count);
  await waitGeneration(page, from + count);
}

// A file chosen through a menu item that opens the file dialog.
async function chooseFile(page, title, item, file) {
  const chooser = page.waitForEvent('filechooser');
  await menu(page, title, item);
  await (await chooser).setFiles(file);
}

// The CSV files of the five graphs as the page downloads them, by file name.
async function downloadCsv(page) {
  await menu(page, 'Zobrazit', 'Základní');
  const files = {};
  for (let i = 0; i < kArchiveFiles.length; ++i) {
    const download = page.waitForEvent('download');
    await page.click(`#Graph${i} button:text-is("Uložit data (CSV)…")`);
    const done = await download;
    files[done.suggestedFilename()] = fs.readFileSync(await done.path(), 'utf8');
  }
  return files;
}

// ornavel-batch's CSV files for the arguments, by file name.
function batchCsv(args) {
  const folder = temporaryFolder('ornavel-batch-');
  try {
    execFileSync(batch, [...args, '--csv', folder], { stdio: ['ignore', 'ignore', 'pipe'] });
    return Object.fromEntries(kArchiveFiles.map((name) =>
      [name, fs.readFileSync(path.join(folder, name), 'utf8')]));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function assertSameFiles(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort());
  for (const name of Object.keys(expected)) assert.equal(actual[name], expected[name], name);
}

module.exports = {
  root, site, batch, addBirds, answer, answered, assertSameFiles, batchCsv, chooseFile, confirm, downloadCsv,
  drawn, kArchiveFiles, menu, message, openPage, steps, temporaryFolder, waitGeneration,
};
