// A run goes on in the worker while the page answers; a pause ends it once the generation under
// way is done, never in the middle of one: what the page holds then is what ornavel-batch
// holds after that many generations.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const path = require('node:path');
const t = require('./support.js');

let session;
before(async () => { session = await t.openPage(); });
after(async () => { await session?.close(); });

const generationOf = (page) => page.evaluate(() => Number(document.body.dataset.generation));

test('pausing a run of guided task 2', async () => {
  const { page } = session;
  await t.answered(page, () => t.menu(page, 'Úlohy', 'Úloha 2'));
  await page.waitForSelector('#Task2');
  // A task starts at the window program's classroom pace.
  assert.equal(await page.textContent('#speedValue'), 'Pauza: 0.2 s');
  for (let block = 1; block <= 4; ++block) {
    await t.answered(page, async () => {
      await page.click(`#Task2 .task-block:nth-child(${block}) button:text-is("Přidat ptáky...")`);
      await t.answer(page, 30);
    });
  }

  await page.click('#SpdRun');
  await page.waitForFunction(() => Number(document.body.dataset.generation) >= 5);
  // Meanwhile the page answers: its menus open, and the worker tells of the patch under the
  // pointer between two generations.
  assert.equal(await page.isVisible('#SpdStop'), true);
  await page.click('.menu-title:text-is("Populace")');
  assert.equal(await page.isEnabled('.menu.open :text-is("Pozastavit")'), true);
  assert.equal(await page.isEnabled('.menu.open :text-is("Krok")'), false);
  await page.click('.menu-title:text-is("Populace")');
  const map = await page.locator('#mapCanvas').boundingBox();
  await page.mouse.move(map.x + 12, map.y + 12);
  await page.waitForFunction(() => document.getElementById('patchLines').textContent.startsWith('Pozice:'));
  const during = await generationOf(page);
  assert.equal(await page.evaluate(() => document.body.dataset.running), 'true');

  // What the page shows when the button is pressed, read in the same task as the click.
  const atPause = await page.evaluate(() => {
    document.getElementById('SpdStop').click();
    return { generation: Number(document.body.dataset.generation), time: performance.now() };
  });
  await page.waitForFunction(() => document.body.dataset.running === 'false');
  const stopped = await generationOf(page);
  const waited = await page.evaluate((time) => performance.now() - time, atPause.time);
  // A generation here takes milliseconds: the run ends with the one under way (its snapshots
  // may still have been on their way to the page), not seconds later.
  assert.ok(stopped >= atPause.generation && waited < 5000,
            `paused at ${atPause.generation}, stopped at ${stopped} after ${waited} ms`);
  assert.ok(stopped >= during);
  await page.waitForTimeout(500);
  assert.equal(await generationOf(page), stopped, 'no generation after the pause');
  assert.equal(await page.isVisible('#SpdRun'), true);
  assert.equal(await page.isEnabled('#SpdRun'), true);
  assert.equal(await page.textContent('#Task2 button[data-role="runStop"]'), 'Spustit');

  const tasks = path.join(t.root, 'data/tasks');
  t.assertSameFiles(await t.downloadCsv(page), t.batchCsv([
    '--seed', '0', '--map', path.join(tasks, 'task2.mmap'),
    '--preferences', path.join(tasks, 'task2.mbpr'),
    '--add', 'Evo=30', '--add', 'Hatchery=30', '--add', 'Imprint=30', '--add', 'ImprintProb=30',
    '--steps', String(stopped)]));
  assert.deepEqual(session.problems, []);
});

test('a pause during the wait between generations ends the run at once', async () => {
  const { page } = session;
  await page.fill('#TrkSpeed', '10');
  await page.dispatchEvent('#TrkSpeed', 'input');
  assert.equal(await page.textContent('#speedValue'), 'Pauza: 10 s');
  const from = await generationOf(page);
  await page.click('#SpdRun');
  await page.waitForFunction((g) => Number(document.body.dataset.generation) === g + 1, from);
  await page.click('#SpdStop');
  await page.waitForFunction(() => document.body.dataset.running === 'false', null, { timeout: 3000 });
  assert.equal(await generationOf(page), from + 1);
});
