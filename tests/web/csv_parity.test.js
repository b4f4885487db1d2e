// The same seed, map, preferences and founders give the page the very statistics that
// ornavel-batch writes: the CSV files downloaded from the graphs equal its --csv files byte for
// byte, and the graphs list, order and draw the series those files hold.
'use strict';

const { after, before, test } = require('node:test');
const path = require('node:path');
const assert = require('node:assert/strict');
const t = require('./support.js');

// What each graph shows against its CSV file: every series drawn once, the preference graphs
// by their totals (the larger first, of equal ones the later), each as "name (last value)". The
// legend lists the first series that fit above the X axis, each beside a swatch of its line's
// colour, and counts the rest on its last line. Gives how many series the legends left out.
async function assertGraphsShow(page, files) {
  await page.waitForFunction(() => graphs.every((graph) => graph.view));
  const views = await page.evaluate(() => graphs.map((graph) => graph.view));
  let leftOut = 0;
  t.kArchiveFiles.forEach((file, i) => {
    const [header, ...rows] = files[file].trimEnd().split('\n').map((line) => line.split(','));
    const names = header.slice(1);
    const columns = names.map((_, s) => rows.map((row) => Number(row[s + 1])));
    const totals = columns.map((values) => values.reduce((sum, v) => sum + v, 0));
    const order = names.map((_, s) => s);
    if (i >= 2) order.sort((a, b) => (totals[b] - totals[a]) || (b - a));
    const { legend, lines, yTicks, maxY, origin } = views[i];
    assert.deepEqual(lines.map(({ text }) => text.slice(0, text.lastIndexOf(' ('))),
                     order.map((s) => names[s]), file);
    lines.forEach(({ text }, k) => {
      const shown = Number(text.slice(text.lastIndexOf(' (') + 2, -1));
      const last = columns[order[k]].at(-1);
      assert.ok(Math.abs(shown - last) < 1e-4, `${file}: ${text} for ${last}`);
    });

    const listed = legend.lines.filter(({ swatch }) => swatch);
    assert.deepEqual(listed.map(({ text, swatch }) => [text, swatch.color]),
                     lines.slice(0, listed.length).map(({ text, color }) => [text, color]), file);
    const hidden = lines.length - listed.length;
    const more = legend.lines.slice(listed.length).map(({ text }) => text);
    assert.deepEqual(more, hidden === 0 ? [] : [`… a ${hidden} ${hidden <= 4 ? 'další' : 'dalších'}`],
                     file);
    for (const { at } of legend.lines) assert.ok(at[1] + 11 <= origin[1], `${file}: legend fits`);
    leftOut += hidden;

    assert.equal(yTicks.at(-1)[0], maxY, file);
    assert.ok(maxY >= Math.max(...columns.flat()) - 0.5, file);
  });
  return leftOut;
}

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
  const files = await t.downloadCsv(page);
  t.assertSameFiles(files, t.batchCsv([
    '--seed', '29', '--map', path.join(example, 'meadow.mmap'),
    '--preferences', path.join(example, 'birds.mbpr'),
    '--add', 'Evo=30', '--add', 'Hatchery=25', '--add', 'Imprint=30', '--add', 'ImprintProb=20',
    '--steps', '15']));
  assert.ok(await assertGraphsShow(page, files) > 0, 'a legend with more series than fit');
  assert.deepEqual(session.problems, []);
});

test("a graph's boxes fix its top and how many series it shows; 'auto' and 'all' undo them", async () => {
  const { page } = session;
  const layouts = () => page.evaluate(() => Number(document.body.dataset.layouts));
  // Answers a box of the Evo preference graph and gives the layout the module sends back.
  const box = async (button, answer) => {
    const before = await layouts();
    await page.click(`#Graph2 button:text-is("${button}")`);
    await t.answer(page, answer);
    await page.waitForFunction((n) => Number(document.body.dataset.layouts) > n, before);
    return page.evaluate(() => graphs[2].view);
  };
  const all = (await page.evaluate(() => graphs[2].view)).lines.length;
  assert.ok(all > 2);
  const fixed = await box('max Y-hodnota', 7);
  assert.equal(fixed.maxYFixed, true);
  assert.deepEqual(fixed.yTicks.map(([value]) => value), [0, 1, 3, 5, 7]);
  const two = await box('max zobrazení', 2);
  assert.deepEqual(two.legend.lines.map(({ text }) => text), two.lines.map(({ text }) => text));
  assert.equal(two.lines.length, 2);
  assert.equal(two.maxY, 7, 'the fixed top stays');
  assert.equal((await box('max zobrazení', 'all')).lines.length, all);
  assert.equal((await box('max Y-hodnota', 'auto')).maxYFixed, false);
  assert.deepEqual(session.problems, []);
});
