// The five graphs. The simulation's module lays each out (axes, ticks, order, legend texts and
// the lines' vertices, the window program's own code); this only draws what it sends.
'use strict';

// Rounding to the nearest integer, halves to the even one.
function roundHalfEven(value) {
  const floor = Math.floor(value);
  const diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return floor % 2 === 0 ? floor : floor + 1;
}

// The graphs' texts; the worker measures them in this font too.
const kGraphFont = '11px sans-serif';

// A text cut at its end, with "…", to at most width pixels.
function elided(g, text, width) {
  if (g.measureText(text).width <= width) return text;
  let length = text.length;
  while (length > 0 && g.measureText(`${text.slice(0, length)}…`).width > width) length -= 1;
  return length > 0 ? `${text.slice(0, length)}…` : '';
}

// An integer typed into a box, blanks around it allowed; null when it is none.
function readInteger(text) {
  if (!/^\s*[+-]?\d+\s*$/.test(text)) return null;
  const value = Number(text);
  return value >= -2147483648 && value <= 2147483647 ? value : null;
}

class Graph {
  constructor({ caption, picture }) {
    Object.assign(this, { caption, picture });
    this.view = null;  // the last layout the module sent
  }

  // "max Y-hodnota": the text the box offers, and what an answer does: null when it changes
  // nothing, the message of a refusal, or the setting to send.
  maxYDefault() {
    return this.view?.maxYFixed ? String(this.view.maxY) : 'auto';
  }

  applyMaxY(answer) {
    if (answer.toLowerCase() === 'auto') return this.view?.maxYFixed ? { automatic: true } : null;
    const value = readInteger(answer);
    if (value === null) return "Prosím zadeje celočíselnou hodnotu nebo 'auto'";
    // Typing the current top keeps the mode, automatic or fixed.
    if (value === this.view?.maxY) return null;
    return { automatic: false, value };
  }

  // "max zobrazení", likewise.
  shownCountDefault() {
    const count = this.view?.shownCount ?? -1;
    return count === -1 ? 'all' : String(count);
  }

  applyShownCount(answer) {
    const count = this.view?.shownCount ?? -1;
    if (answer.toLowerCase() === 'all') return count < 0 ? null : { shownCount: -1 };
    const value = readInteger(answer);
    if (value === null) return "Prosím zadejte celočíselnou hodnotu nebo 'all'";
    return value === count ? null : { shownCount: value };
  }

  draw(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, width, height);
    const v = this.view;
    if (!v) return;
    // Pixel centres, so that one-pixel lines stay sharp.
    const line = (points, color) => {
      g.strokeStyle = color;
      g.beginPath();
      for (let i = 0; i < points.length; i += 2) {
        if (i === 0) g.moveTo(points[i] + 0.5, points[i + 1] + 0.5);
        else g.lineTo(points[i] + 0.5, points[i + 1] + 0.5);
      }
      g.stroke();
    };
    g.lineWidth = 1;
    line([...v.yAxisTop, ...v.origin, ...v.xAxisEnd], '#000000');

    g.font = kGraphFont;
    g.textBaseline = 'top';
    g.fillStyle = '#000000';
    const [originX, originY] = v.origin;
    for (const [, y] of v.yTicks) line([originX - 2, y, originX + 3, y], '#000000');
    for (const [, x] of v.xTicks) line([x, originY - 2, x, originY + 3], '#000000');
    for (const { text, at } of [...v.tickLabels, ...v.axisLabels]) g.fillText(text, at[0], at[1]);

    // Outlined swatches, so that a pale colour shows on white, beside black texts.
    const { swatchSize, textWidth } = v.legend;
    for (const { text, at, swatch } of v.legend.lines) {
      g.fillStyle = '#000000';
      g.fillText(elided(g, text, textWidth), at[0], at[1]);
      if (!swatch) continue;
      g.fillStyle = swatch.color;
      g.fillRect(swatch.at[0], swatch.at[1], swatchSize, swatchSize);
      g.strokeStyle = '#404040';
      g.strokeRect(swatch.at[0] + 0.5, swatch.at[1] + 0.5, swatchSize - 1, swatchSize - 1);
    }
    for (const { color, points } of v.lines) {
      if (points.length === 0) continue;
      const [x, y] = points;
      if (points.every((p, i) => p === (i % 2 ? y : x))) {
        // A single point, or one repeated: a line through it would draw nothing.
        g.fillStyle = color;
        g.fillRect(x, y, 1, 1);
      } else {
        line(points, color);
      }
    }
  }
}

// Caption and picture file of each graph, in the order of the archives.
const kGraphs = [
  ['Velikost populací', 'sizes.png'],
  ['Populační fitness', 'fitness.png'],
  ['Preference populace strategie Evoluce', 'evo.png'],
  ['Preference populace strategie Vtištění', 'imprint.png'],
  ['Preference populace strategie Předurčené vtištění', 'imprintprob.png'],
].map(([caption, picture]) => ({ caption, picture }));
