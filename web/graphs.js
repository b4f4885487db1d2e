// The five graphs: each keeps its archive's series as the worker sends them (only what changed
// since the last snapshot) and draws them on a canvas the way the window program's graph does:
// the same margins, ticks, order by total, legend and colours.
'use strict';

// Rounding to the nearest integer, halves to the even one.
function roundHalfEven(value) {
  const floor = Math.floor(value);
  const diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return floor % 2 === 0 ? floor : floor + 1;
}

// An integer typed into a box, blanks around it allowed; null when it is none.
function readInteger(text) {
  if (!/^\s*[+-]?\d+\s*$/.test(text)) return null;
  const value = Number(text);
  return value >= -2147483648 && value <= 2147483647 ? value : null;
}

class Graph {
  constructor({ caption, xLabel, yLabel, sortByTotal, file }) {
    Object.assign(this, { caption, xLabel, yLabel, sortByTotal, file });
    this.series = [];
    this.generations = 0;
    this.shownCount = -1;  // how many series are listed and drawn; negative: all
    this.fixedMaxY = null;  // the top of the Y axis the user fixed; null: the data's maximum
    this.maxY = 0;
  }

  shownSeries() {
    const n = this.shownCount;
    return n < 0 || n > this.series.length ? this.series.length : n;
  }

  // "max Y-hodnota": the text the box offers, and what an answer does: 'changed', 'unchanged'
  // or the message of a refusal.
  maxYDefault() {
    return this.fixedMaxY === null ? 'auto' : String(this.fixedMaxY);
  }

  applyMaxY(answer) {
    if (answer.toLowerCase() === 'auto') {
      if (this.fixedMaxY === null) return 'unchanged';
      this.fixedMaxY = null;
      return 'changed';
    }
    const value = readInteger(answer);
    if (value === null) return "Prosím zadeje celočíselnou hodnotu nebo 'auto'";
    // Typing the current top keeps the mode, automatic or fixed.
    if (value === this.maxY) return 'unchanged';
    this.fixedMaxY = value;
    return 'changed';
  }

  // "max zobrazení", likewise.
  shownCountDefault() {
    return this.shownCount === -1 ? 'all' : String(this.shownCount);
  }

  applyShownCount(answer) {
    if (answer.toLowerCase() === 'all') {
      if (this.shownCount < 0) return 'unchanged';
      this.shownCount = -1;
      return 'changed';
    }
    const value = readInteger(answer);
    if (value === null) return "Prosím zadejte celočíselnou hodnotu nebo 'all'";
    if (value === this.shownCount) return 'unchanged';
    this.shownCount = value;
    return 'changed';
  }

  // An archive update from a snapshot: from 0 replaces all, otherwise the series are cut at
  // 'from' and continued. A series new to the page had 0 in every generation before.
  apply(update) {
    if (update.from === 0) this.series = [];
    update.series.forEach((incoming, i) => {
      let series = this.series[i];
      if (!series) {
        series = { values: new Array(update.from).fill(0) };
        this.series[i] = series;
      }
      series.name = incoming.name;
      series.color = incoming.color;
      series.legend = incoming.legend;
      series.values.length = update.from;
      for (const v of incoming.values) series.values.push(v === null ? NaN : v);
    });
    this.series.length = update.series.length;
    this.generations = update.generations;
  }

  // Largest total first; among equal totals the later series first.
  order() {
    const indices = this.series.map((_, i) => i);
    if (!this.sortByTotal) return indices;
    const totals = this.series.map((s) => {
      const t = s.values.reduce((sum, v) => sum + v, 0);
      return Number.isNaN(t) ? -Infinity : t;
    });
    return indices.sort((a, b) => (totals[b] - totals[a]) || (b - a));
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
    const origin = { x: 70, y: height - 15 };
    const xAxisEnd = { x: width - 200, y: height - 15 };
    const yAxisTop = { x: 70, y: 10 };
    const maxX = this.generations - 1;
    let maxValue = 0;
    for (const s of this.series) for (const v of s.values) if (v > maxValue) maxValue = v;
    const maxY = this.fixedMaxY ?? roundHalfEven(maxValue);
    this.maxY = maxY;
    const xScale = maxX > 0 ? (width - 270) / maxX : 0;
    const yScale = maxY > 0 ? (height - 25) / maxY : 0;
    const px = (v) => roundHalfEven(v * xScale) + origin.x;
    const py = (v) => origin.y - roundHalfEven(v * yScale);

    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, width, height);
    g.strokeStyle = '#000000';
    g.lineWidth = 1;
    g.beginPath();
    g.moveTo(yAxisTop.x + 0.5, yAxisTop.y + 0.5);
    g.lineTo(origin.x + 0.5, origin.y + 0.5);
    g.lineTo(xAxisEnd.x + 0.5, xAxisEnd.y + 0.5);
    g.stroke();

    g.font = '11px sans-serif';
    g.textBaseline = 'top';
    g.fillStyle = '#000000';
    const leftOf = (x, top, text) => g.fillText(text, x - (g.measureText(text).width + 1), top);
    for (const v of [0, Math.trunc(maxY / 4), Math.trunc(maxY / 2), Math.trunc((3 * maxY) / 4), maxY]) {
      const y = py(v);
      leftOf(origin.x, y + 1, String(v));
      g.beginPath();
      g.moveTo(origin.x - 2, y + 0.5);
      g.lineTo(origin.x + 3, y + 0.5);
      g.stroke();
    }
    for (const v of [Math.trunc(maxX / 4), Math.trunc(maxX / 2), Math.trunc((3 * maxX) / 4), maxX]) {
      const x = px(v);
      g.fillText(String(v), x, origin.y + 1);
      g.beginPath();
      g.moveTo(x + 0.5, origin.y - 2);
      g.lineTo(x + 0.5, origin.y + 3);
      g.stroke();
    }
    leftOf(origin.x, yAxisTop.y - 10, this.yLabel);
    g.fillText(this.xLabel, xAxisEnd.x + 40, origin.y + 1);

    const order = this.order().slice(0, this.shownSeries());
    order.forEach((s, k) => {
      const series = this.series[s];
      g.fillStyle = series.color;
      g.fillText(`${series.name} (${series.legend})`, xAxisEnd.x + 1, yAxisTop.y + 11 * k);
    });
    for (const s of order) {
      const series = this.series[s];
      g.strokeStyle = series.color;
      g.beginPath();
      // Several generations share a pixel column on a long run: one vertex per change.
      let lastX = null;
      let lastY = null;
      series.values.forEach((v, j) => {
        const x = px(j);
        const y = py(v);
        if (x === lastX && y === lastY) return;
        if (lastX === null) g.moveTo(x + 0.5, y + 0.5);
        else g.lineTo(x + 0.5, y + 0.5);
        lastX = x;
        lastY = y;
      });
      if (series.values.length === 1) g.lineTo(lastX + 1.5, lastY + 0.5);
      g.stroke();
    }
  }
}

// Caption, axis labels, whether ordered by total, and the CSV file of ornavel-batch --csv, in
// the order of the archives.
const kGraphs = [
  ['Velikost populací', 'Velikost pop.', false, 'sizes.csv'],
  ['Populační fitness', 'Prům. fitness', false, 'fitness.csv'],
  ['Preference populace strategie Evoluce', 'Počet', true, 'evo.csv'],
  ['Preference populace strategie Vtištění', 'Počet', true, 'imprint.csv'],
  ['Preference populace strategie Předurčené vtištění', 'Počet', true, 'imprintprob.csv'],
].map(([caption, yLabel, sortByTotal, file]) => ({ caption, xLabel: 'Generace', yLabel, sortByTotal, file }));
