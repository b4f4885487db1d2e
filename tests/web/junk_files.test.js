// A file that is no map or no bird preferences, or a damaged one, is told of in Czech by the
// window program's table of messages, naming the file, and changes nothing: the run goes on as
// if it had never been chosen.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const t = require('./support.js');

let session;
let folder;
before(async () => {
  session = await t.openPage();
  folder = t.temporaryFolder('ornavel-junk-');
});
after(async () => {
  await session?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

const example = path.join(t.root, 'data/examples/meadow');
const meadow = fs.readFileSync(path.join(example, 'meadow.mmap'));
const map = { menu: 'Mapa', item: 'Nahrát…', says: /nahrávání mapy ze souboru (junk|cut)\.mmap$/ };
const preferences = {
  menu: 'Populace', item: 'Předvolby – Nahrát…', says: /^Preference ptáků se nepodařilo načíst/,
};
const cases = [
  { ...map, name: 'junk.mmap', bytes: Buffer.from('not a map at all\n') },
  { ...map, name: 'cut.mmap', bytes: meadow.subarray(0, 300) },
  { ...preferences, name: 'junk.mbpr', bytes: Buffer.from('no preferences\r\n\u0001 = ; [\r\n') },
  { ...preferences, name: 'map-as.mbpr', bytes: meadow },
  // The first section is good, the second not: nothing of either may stay.
  { ...preferences, name: 'bad-number.mbpr',
    bytes: Buffer.from('GeneralParameters\r\nticks=5; \r\nEvoBirdParameters\r\nyoungMean=abc; \r\n') },
];

// Everything a run shows: the statistics, the picture, the preferences and the generation.
async function state(page) {
  await t.drawn(page);
  const picture = await page.evaluate(() => document.getElementById('mapCanvas').toDataURL());
  const preferences = page.waitForEvent('download');
  await t.menu(page, 'Populace', 'Předvolby – Uložit…');
  const text = fs.readFileSync(await (await preferences).path(), 'utf8');
  return {
    csv: await t.downloadCsv(page),
    picture,
    preferences: text,
    generation: await page.evaluate(() => document.body.dataset.generation),
  };
}

test('junk and damaged files leave the run as it was', async () => {
  const { page } = session;
  await t.addBirds(page, 'Evoluce', 20);
  await t.addBirds(page, 'Vtištění', 20);
  await t.steps(page, 3);
  const before = await state(page);

  for (const junk of cases) {
    const file = path.join(folder, junk.name);
    fs.writeFileSync(file, junk.bytes);
    await t.chooseFile(page, junk.menu, junk.item, file);
    const { text } = await t.message(page);
    assert.match(text, junk.says, junk.name);
    assert.deepEqual(await state(page), before, junk.name);
  }

  // And the run goes on from where it was.
  await t.steps(page, 1);
  assert.equal(await page.evaluate(() => document.body.dataset.generation), '4');
  assert.deepEqual(session.problems, []);
});
