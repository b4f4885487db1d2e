// Writes the web page's help: the sections of the program's help page that tell of what the
// page offers, renumbered, with a table of contents of their own and a word on how the page
// differs from the window program.
// Usage: node make-help.js HELP_CZ.html OUTPUT.html
'use strict';

const fs = require('fs');

const kept = ['ucel', 'mapa', 'generace', 'strategie', 'okna', 'ulohy'];
const intro = `<p class="note">Tato nápověda patří ke stránce Ornavel v prohlížeči. Stránka
nabízí úlohy, mapy a předvolby ptáků ze souboru a ukázkovou mapu, přidávání ptáků, krok,
spuštění a pozastavení simulace, okna mapy, grafů a informací a uložení grafů a mapy. Položky,
které program pro počítač nabízí v nabídce pravého tlačítka myši, jsou na stránce tlačítky nad
oknem. Vytvoření mapy z definice, editory definice, dialog předvoleb, záznam a přehrání
simulace a ukázku jednoho kroku nabízí jen program pro počítač.</p>`;

function main([source, target]) {
  const html = fs.readFileSync(source, 'utf8');
  const bodyStart = html.indexOf('<body>') + '<body>'.length;
  const bodyEnd = html.indexOf('</body>');
  const head = html.slice(0, bodyStart);
  const parts = html.slice(bodyStart, bodyEnd).split(/(?=<h2><a name=")/);
  const sections = new Map();
  for (const part of parts.slice(1)) {
    const name = /^<h2><a name="([^"]+)"/.exec(part)[1];
    // The separator comment of the next section belongs to it, not here.
    sections.set(name, part.replace(/<!-- =+ -->\s*$/, ''));
  }
  const heading = parts[0].replace(/<p>[\s\S]*$/, '');  // the title, without the intro
  const anchors = new Set();
  const chosen = kept.map((name, i) => {
    const text = sections.get(name).replace(/^(<h2><a name="[^"]+"><\/a>)\d+\. /, `$1${i + 1}. `);
    for (const match of text.matchAll(/<a name="([^"]+)">/g)) anchors.add(match[1]);
    return text;
  });
  const contents = chosen.map((text) => {
    const [, name, title] = /^<h2><a name="([^"]+)"><\/a>([^<]+)<\/h2>/.exec(text);
    return `<li><a href="#${name}">${title.replace(/^\d+\. /, '')}</a></li>`;
  });
  // Links into sections left out become plain text; the table of contents is this page's own.
  const body = chosen.join('\n').replace(/<a href="#([^"]+)">([\s\S]*?)<\/a>/g,
    (link, name, text) => (anchors.has(name) || name === 'obsah' ? link : text));
  const page = `${head}\n${heading}${intro}\n<h2><a name="obsah"></a>Obsah</h2>\n<ol>\n` +
               `${contents.join('\n')}\n</ol>\n\n${body}\n</body>\n</html>\n`;
  fs.writeFileSync(target, page);
}

main(process.argv.slice(2));
