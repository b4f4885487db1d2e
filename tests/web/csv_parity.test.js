// The same seed, map, preferences and founders give the page the very statistics that
// ornavel-batch writes: the CSV files downloaded from the graphs equal its --csv files byte for
// byte.
'use strict';

const { after, before, test } = require('node:test');
const path = require('node:path');
const assert = require('node:assert/strict');
const t = require('./support.js');

let session;
before(async () => { session = await t.openPage(); });
after(async () => { await session?.close(); });

test('a guided task runs as ornavel-batch runs its scenario from seed 0', async () => {
  const { page } = session;
  await t.answered(page, () => t.menu(page, 'Úlohy', 'Úloha 1'));
  await page.waitForSelector('#Task1');
  await t.answered(page, async () => {
    await page.click('#Task1 button:text-is("Přidat ptáky...")');
    await t.answer(page, 40);
  });
  await t.steps(page, 15);

  const tasks = path.join(t.root, 'data/tasks');
  t.assertSameFiles(await t.downloadCsv(page), t.batchCsv([
    '--seed', '0', '--map', path.join(tasks, 'task1.mmap'),
    '--preferences', path.join(tasks, 'task1.mbpr'), '--add', 'Imprint=40', '--steps', '15']));
});

test('the example map with founders of all four strategies and a seed set by hand', async () => {
  const { page } = session;
  // The task before left a population: the example keeps it unless it is reset.
  await t.answered(page, async () => {
    await t.menu(page, 'Populace', 'Reset');
    await t.confirm(page);
  });
  await t.answered(page, () => t.menu(page, 'Mapa', 'Ukázková mapa'));
  await t.menu(page, 'Populace', 'Set Randseed...');
  await t.answer(page, 29);
  const founders = [
    ['Evoluce', 30], ['Filopatrie', 25], ['Vtištění', 30], ['Předurčené vtištění', 20]];
  for (const [strategy, count] of founders) await t.addBirds(page, strategy, count);
  await t.steps(page, 15);

  const example = path.join(t.root, 'data/examples/meadow');
  t.assertSameFiles(await t.downloadCsv(page), t.batchCsv([
    '--seed', '29', '--map', path.join(example, 'meadow.mmap'),
    '--preferences', path.join(example, 'birds.mbpr'),
    '--add', 'Evo=30', '--add', 'Hatchery=25', '--add', 'Imprint=30', '--add', 'ImprintProb=20',
    '--steps', '15']));
  assert.deepEqual(session.problems, []);
});
