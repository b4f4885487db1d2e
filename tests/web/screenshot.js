// The README's picture of the web page: guided task 2 after a short run, the pointer over the
// map. Usage: node screenshot.js OUTPUT.png (ORNAVEL_SITE names the site, as for the tests).
'use strict';

const t = require('./support.js');

async function main(output) {
  const session = await t.openPage({ width: 1440, height: 900 });
  const { page } = session;
  try {
    await t.answered(page, () => t.menu(page, 'Úlohy', 'Úloha 2'));
    await page.waitForSelector('#Task2');
    for (let block = 1; block <= 4; ++block) {
      await t.answered(page, async () => {
        await page.click(`#Task2 .task-block:nth-child(${block}) button:text-is("Přidat ptáky...")`);
        await t.answer(page, 30);
      });
    }
    await t.steps(page, 40);
    const map = await page.locator('#mapCanvas').boundingBox();
    await page.mouse.move(map.x + map.width * 0.4, map.y + map.height * 0.55);
    await page.waitForFunction(() => document.getElementById('patchLines').textContent !== '');
    await page.waitForTimeout(300);
    await page.screenshot({ path: output });
  } finally {
    await session.close();
  }
}

main(process.argv[2]).catch((error) => {
  console.error(error);
  process.exit(1);
});
