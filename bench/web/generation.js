// How long a generation of guided task 2 at its nest limit (2000 birds, young mean 3 for every
// strategy) takes in the web page's worker in headless Chromium and in the native ornavel-batch,
// and how soon the page shows its first picture. Not a test: it prints medians.
//
// Native: ornavel-batch runs WARMUP and WARMUP + GENERATIONS generations, alternately, ROUNDS
// times each; a generation is the difference of the two medians over GENERATIONS. Browser: the
// page runs the same generations from the same seed, and the worker times each of the last
// GENERATIONS (the generation alone, not the snapshot after it).
//
// Usage, after a native build and `tests/web/run.sh site build-web` (the site and
// playwright-core):
//   NODE_PATH=build-web/npm/node_modules node bench/web/generation.js [GENERATIONS [ROUNDS]]
// ORNAVEL_SITE and ORNAVEL_BATCH name the site and the runner when they are not in build-web/
// and build/.
'use strict';

const { execFileSync } = require('node:child_process');
const path = require('node:path');
const t = require('../../tests/web/support.js');

const warmup = 20;
const generations = Number(process.argv[2] ?? 200);
const rounds = Number(process.argv[3] ?? 5);
const kinds = ['Evo', 'Hatchery', 'Imprint', 'ImprintProb'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function batchSeconds(steps) {
  const tasks = path.join(t.root, 'data/tasks');
  const args = ['--seed', '0', '--map', path.join(tasks, 'task2.mmap'),
                '--preferences', path.join(tasks, 'task2.mbpr')];
  for (const kind of kinds) args.push('--set', `${kind}.youngMean=3`);
  for (const kind of kinds) args.push('--add', `${kind}=30`);
  args.push('--steps', String(steps));
  const started = process.hrtime.bigint();
  execFileSync(t.batch, args, { stdio: 'ignore' });
  return Number(process.hrtime.bigint() - started) / 1e9;
}

function nativeGeneration() {
  const short = [];
  const long = [];
  for (let round = 0; round < rounds; ++round) {
    short.push(batchSeconds(warmup));
    long.push(batchSeconds(warmup + generations));
  }
  return ((median(long) - median(short)) / generations) * 1000;
}

async function browserGenerations() {
  const session = await t.openPage();
  const { page } = session;
  try {
    await t.answered(page, () => t.menu(page, 'Úlohy', 'Úloha 2'));
    await page.waitForSelector('#Task2');
    // As fast as it goes: the task's classroom pace would time the pause too.
    await page.fill('#TrkSpeed', '0');
    await page.dispatchEvent('#TrkSpeed', 'input');
    for (let block = 1; block <= 4; ++block) {
      const button = (text) => `#Task2 .task-block:nth-child(${block}) button:text-is("${text}")`;
      await t.answered(page, async () => {
        await page.click(button('Průměrný počet potomků...'));
        await t.answer(page, 3);
      });
      await t.answered(page, async () => {
        await page.click(button('Přidat ptáky...'));
        await t.answer(page, 30);
      });
    }
    await t.steps(page, warmup);
    return await page.evaluate((count) => new Promise((resolve) => {
      const times = [];
      let birds = 0;
      worker.addEventListener('message', ({ data }) => {
        // Every generation of the run tells its time, with a snapshot or without.
        if (data.stepMs === undefined) return;
        times.push(data.stepMs);
        if (data.birds !== undefined) birds = data.birds;
        if (times.length === count) resolve({ times, birds });
      });
      worker.postMessage({ type: 'steps', count });
    }), generations);
  } finally {
    await session.close();
  }
}

async function firstPictures(count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    const session = await t.openPage();
    times.push(Number(await session.page.evaluate(() => document.body.dataset.firstPicture)));
    await session.close();
  }
  return times;
}

async function main() {
  const native = nativeGeneration();
  const browser = await browserGenerations();
  const browserMedian = median(browser.times);
  const mean = browser.times.reduce((sum, v) => sum + v, 0) / browser.times.length;
  const pictures = await firstPictures(5);
  console.log(`task 2 at its nest limit (${browser.birds} birds), ${generations} generations:`);
  console.log(`  native ornavel-batch   ${native.toFixed(2)} ms per generation (${rounds} rounds, medians)`);
  console.log(`  headless Chromium      ${browserMedian.toFixed(2)} ms median, ${mean.toFixed(2)} ms mean`);
  console.log(`  ratio                  ${(browserMedian / native).toFixed(2)}`);
  console.log(`first picture after loading: ${median(pictures)} ms median, ${Math.max(...pictures)} ms at most (${pictures.join(', ')})`);
  console.log(`machine load: ${require('node:os').loadavg().map((v) => v.toFixed(2)).join(' ')}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
