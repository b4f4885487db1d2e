// Runs the simulation for the page, so that the page never waits for a generation.
//
// Messages from the page ({type, ...}); each is answered by a snapshot unless said otherwise:
//   task {number, reset}        open guided task 1-3 (reset: the page asked and got OK)
//   loadMap {name, bytes}       a .mmap from the user's disk (bytes: ArrayBuffer)
//   loadPreferences {name, bytes}  a .mbpr from the user's disk
//   example {}                  the example map with its preferences
//   seed {text}                 the random generator's seed, as typed
//   addBirds {kind, count}      kind 0 Evo, 1 Hatchery, 2 Imprint, 3 ImprintProb; count as typed
//   step {} | run {} | steps {count}   one generation, until paused, or a number of them
//   pause {}                    ends a run after the generation under way (or now, between two)
//   reset {}                    population and statistics away
//   delay {seconds}             the pause between generations of a run, read at each wait
//   youngMean {kind, text} | mutation {kind, text}   allowed during a run too
//   mapMode {mode, radius}      'landscape', 'fitness' (averaged over radius) or 'birds'
//   graphs {sizes: [{shown, width, height}] × 5}   which graphs the page shows, at what size;
//                               answered by graphs {graphs}
//   graphSetting {archive, automatic, value} | {archive, shownCount}   a graph's top of Y or
//                               number of series shown; answered by graphs {graphs}
//   patch {x, y}                answered by patch {info}: null outside the map
//   csv {archive}               answered by csv {archive, fileName, text}: ornavel-batch's CSV
//   preferencesText {}          answered by preferencesText {text}: the .mbpr file
// Zoom and the PNG pictures are the page's own.
//
// Messages to the page:
//   snapshot {generation, status, searching, nesting, hasMap, mapWidth, mapHeight, birds,
//             counts[4], parameters {youngMean[4], mutation[2]}, states {allowed {command:
//             bool}, runButtonShown, stopButtonShown}, rows [[name, fitness, born, nested]],
//             graphs [5 × layout or null], mapMode, picture {width, height, pixels} (RGBA,
//             transferred) or null, stepMs (the generation's time, after a step)}
//             A graph's layout: {maxY, maxYFixed, shownCount, origin, xAxisEnd, yAxisTop,
//             yTicks [[value, y]], xTicks [[value, x]], tickLabels and axisLabels [{text, at}],
//             legend {swatchSize, textWidth, lines [{text, at, swatch {color, at} or null for
//             the line of the series left out]}, lines [{text, color, points [x, y, …]}]}, in
//             the canvas's pixels, texts by their top-left corner.
//   step {stepMs}               a generation of a run that no snapshot follows (see below)
//   error {message, details}    Czech message; details: the simulation's own text, if any
//             task: the task's number in the answer to a task that opened
//   ready {pace}                once, before the first snapshot; pace: the track bar's pauses
'use strict';

// The module's code compiles while its script loads; a server that does not call it
// application/wasm gets it compiled from the bytes.
const kWasm = 'ornavel-web.wasm';
const compiled = WebAssembly.compileStreaming(fetch(kWasm)).catch(() =>
  fetch(kWasm).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
compiled.catch(() => {});
importScripts('ornavel-web.js');

const kModes = { landscape: 0, fitness: 1, birds: 2 };

// The module places the graphs' texts for the font graphs.js draws them in, measured here.
let graphFont = null;
function ornavelGraphFont() {
  if (!graphFont) {
    graphFont = new OffscreenCanvas(1, 1).getContext('2d');
    graphFont.font = '11px sans-serif';
  }
  return graphFont;
}

let api = null;
let M = null;
let mapMode = 'landscape';
let fitnessRadius = 0;
let delaySeconds = 0;
let run = null;  // {left: -1 until paused, or the steps still to run; stop; timer}

function bind(module) {
  const c = (name, result, args) => module.cwrap(name, result, args);
  return {
    start: c('ov_start', 'number', []),
    error: c('ov_error', 'string', []),
    snapshot: c('ov_snapshot', 'string', ['number', 'number']),
    setGraph: c('ov_set_graph', null, ['number', 'number', 'number', 'number']),
    setGraphMaxY: c('ov_set_graph_max_y', null, ['number', 'number', 'number']),
    setGraphShownCount: c('ov_set_graph_shown_count', null, ['number', 'number']),
    graphs: c('ov_graphs', 'string', []),
    openTask: c('ov_open_task', 'number', ['number', 'string', 'string', 'number']),
    loadMap: c('ov_load_map', 'number', ['string']),
    loadPreferences: c('ov_load_preferences', 'number', ['string']),
    openExample: c('ov_open_example', 'number', ['string', 'string']),
    setSeed: c('ov_set_seed', 'number', ['string']),
    addBirds: c('ov_add_birds', 'number', ['number', 'string']),
    reset: c('ov_reset', 'number', []),
    runBegin: c('ov_run_begin', 'number', ['number']),
    runStep: c('ov_run_step', 'number', []),
    runEnd: c('ov_run_end', 'number', []),
    setYoungMean: c('ov_set_young_mean', 'number', ['number', 'string']),
    setMutation: c('ov_set_mutation', 'number', ['number', 'string']),
    picture: c('ov_picture', 'number', []),
    pictureWidth: c('ov_picture_width', 'number', []),
    pictureHeight: c('ov_picture_height', 'number', []),
    patch: c('ov_patch', 'string', ['number', 'number']),
    csv: c('ov_csv', 'string', ['number']),
    csvName: c('ov_csv_name', 'string', ['number']),
    preferencesText: c('ov_preferences_text', 'string', []),
    pace: c('ov_pace', 'string', []),
  };
}

function reportError(details) {
  const error = JSON.parse(api.error());
  postMessage({ type: 'error', message: error.message, details: details ?? error.details });
}

// 0 done; 1 failed or refused (told to the page); 2 not offered now (the page's buttons were
// late): nothing to tell.
function check(status) {
  if (status === 1) reportError();
  return status === 0;
}

function picture() {
  const pointer = api.picture();
  const width = api.pictureWidth();
  const height = api.pictureHeight();
  const pixels = M.HEAPU8.slice(pointer, pointer + width * height * 4).buffer;
  return { width, height, pixels };
}

// During a run without a pause between generations the page draws at most every 50 ms: a
// snapshot between two of its frames would only take time from the run.
const kRunSnapshotMs = 40;
let lastSnapshot = -Infinity;

function sendSnapshot(extra = {}) {
  lastSnapshot = performance.now();
  const text = api.snapshot(kModes[mapMode], fitnessRadius);
  if (text === '') {
    reportError();
    return;
  }
  const snapshot = JSON.parse(text);
  snapshot.mapMode = mapMode;
  snapshot.picture = snapshot.picture ? picture() : null;
  Object.assign(snapshot, extra);
  postMessage({ type: 'snapshot', ...snapshot }, snapshot.picture ? [snapshot.picture.pixels] : []);
}

function sendGraphs() {
  const text = api.graphs();
  if (text === '') reportError();
  else postMessage({ type: 'graphs', graphs: JSON.parse(text) });
}

// Files live in the module's memory file system under their own names, in its working folder,
// so that a message names a file as the user knows it.
function putFile(name, bytes) {
  const file = String(name).replace(/[/\\]/g, '_');
  M.FS.writeFile(file, new Uint8Array(bytes));
  return file;
}

async function download(relative) {
  const response = await fetch(new URL(relative, self.location.href));
  if (!response.ok) throw new Error(relative + ': ' + response.status + ' ' + response.statusText);
  return response.arrayBuffer();
}

async function fetchFile(relative) {
  return putFile(relative.split('/').pop(), await download(relative));
}

async function openTask(number, reset) {
  let mapFile;
  let preferencesFile;
  try {
    mapFile = await fetchFile(`tasks/task${number}.mmap`);
    preferencesFile = await fetchFile(`tasks/task${number}.mbpr`);
  } catch (error) {
    postMessage({ type: 'error', message: 'Soubory úlohy nelze stáhnout.', details: String(error) });
    return;
  }
  if (!check(api.openTask(number, mapFile, preferencesFile, reset ? 1 : 0))) return undefined;
  mapMode = 'landscape';
  return { task: number };
}

// The page opens the example first thing: its files come while the module compiles.
const kExampleFiles = ['examples/meadow/meadow.mmap', 'examples/meadow/birds.mbpr'];
let exampleDownload = Promise.all(kExampleFiles.map(download));
exampleDownload.catch(() => {});

async function openExample() {
  let mapFile;
  let preferencesFile;
  try {
    const files = await exampleDownload;
    mapFile = putFile('meadow.mmap', files[0]);
    preferencesFile = putFile('birds.mbpr', files[1]);
  } catch (error) {
    exampleDownload = Promise.all(kExampleFiles.map(download));
    exampleDownload.catch(() => {});
    postMessage({ type: 'error', message: 'Ukázkovou mapu nelze stáhnout.', details: String(error) });
    return;
  }
  if (check(api.openExample(mapFile, preferencesFile))) mapMode = 'landscape';
}

// --- runs ---------------------------------------------------------------------------------------

// A zero delay still lets the page's messages in between two generations, without the clamping
// that nested timers get.
const channel = new MessageChannel();
let afterYield = null;
channel.port1.onmessage = () => {
  const next = afterYield;
  afterYield = null;
  if (next) next();
};

function wait(seconds, next) {
  if (seconds > 0) {
    run.timer = setTimeout(() => {
      run.timer = null;
      next();
    }, seconds * 1000);
  } else {
    afterYield = next;
    channel.port2.postMessage(null);
  }
}

function startRun(steps, oneStep) {
  if (run || !check(api.runBegin(oneStep ? 1 : 0))) {
    sendSnapshot();
    return;
  }
  run = { left: steps, stop: false, timer: null };
  sendSnapshot();
  wait(0, generation);
}

function generation() {
  if (run.stop) {
    endRun();
    return;
  }
  const started = performance.now();
  const status = api.runStep();
  const stepMs = performance.now() - started;
  if (status === 1) {
    const error = JSON.parse(api.error());
    endRun({ stepMs });
    postMessage({ type: 'error', message: error.message, details: error.details });
    return;
  }
  if (run.left > 0) run.left -= 1;
  mapMode = 'birds';
  if (status === 3 || run.left === 0 || run.stop) {
    endRun({ stepMs });
    return;
  }
  if (delaySeconds > 0 || performance.now() - lastSnapshot >= kRunSnapshotMs) {
    sendSnapshot({ stepMs });
  } else {
    postMessage({ type: 'step', stepMs });
  }
  wait(delaySeconds, generation);
}

function endRun(extra) {
  if (run.timer !== null) clearTimeout(run.timer);
  run = null;
  afterYield = null;
  api.runEnd();
  sendSnapshot(extra);
}

function pause() {
  if (!run) return;
  run.stop = true;
  // Between two generations the run ends at once; during one, after it.
  if (run.timer !== null || afterYield !== null) endRun();
}

// --- messages -----------------------------------------------------------------------------------

const handlers = {
  task(m) { return openTask(m.number, m.reset); },
  loadMap(m) {
    if (check(api.loadMap(putFile(m.name, m.bytes)))) mapMode = 'landscape';
  },
  loadPreferences(m) { check(api.loadPreferences(putFile(m.name, m.bytes))); },
  async example() { await openExample(); },
  seed(m) { check(api.setSeed(String(m.text))); },
  addBirds(m) {
    const status = api.addBirds(m.kind, String(m.count));
    if (status !== 2) mapMode = 'birds';
    check(status);
  },
  reset() {
    if (check(api.reset())) mapMode = 'birds';
  },
  step() { startRun(1, true); return false; },
  run() { startRun(-1, false); return false; },
  steps(m) {
    const count = Math.trunc(Number(m.count));
    if (count > 0) {
      startRun(count, false);
      return false;
    }
  },
  pause() { pause(); return false; },
  delay(m) {
    delaySeconds = Math.max(0, Number(m.seconds) || 0);
    return false;
  },
  youngMean(m) { check(api.setYoungMean(m.kind, String(m.text))); },
  mutation(m) { check(api.setMutation(m.kind, String(m.text))); },
  mapMode(m) {
    if (m.mode in kModes) mapMode = m.mode;
    fitnessRadius = Math.trunc(Number(m.radius) || 0);
  },
  graphs(m) {
    m.sizes.forEach(({ shown, width, height }, i) => {
      api.setGraph(i, shown ? 1 : 0, Math.trunc(width), Math.trunc(height));
    });
    sendGraphs();
    return false;
  },
  graphSetting(m) {
    if ('shownCount' in m) api.setGraphShownCount(m.archive, m.shownCount);
    else api.setGraphMaxY(m.archive, m.automatic ? 1 : 0, m.automatic ? 0 : m.value);
    sendGraphs();
    return false;
  },
  patch(m) {
    const text = api.patch(m.x, m.y);
    postMessage({ type: 'patch', info: text === '' ? null : JSON.parse(text) });
    return false;
  },
  csv(m) {
    postMessage({ type: 'csv', archive: m.archive, fileName: api.csvName(m.archive),
                  text: api.csv(m.archive) });
    return false;
  },
  preferencesText() {
    postMessage({ type: 'preferencesText', text: api.preferencesText() });
    return false;
  },
};

// Messages that arrive before the module is ready, and while an earlier one still fetches,
// wait their turn, so that commands act in the order they were given.
const queue = [];
let busy = true;

async function drain() {
  if (busy) return;
  busy = true;
  while (queue.length > 0) {
    const message = queue.shift();
    const handler = handlers[message.type];
    if (!handler) continue;
    try {
      // A handler answers false when it replied itself, or what the snapshot should carry.
      const result = await handler(message);
      if (result !== false) sendSnapshot(result ?? {});
    } catch (error) {
      postMessage({ type: 'error', message: 'Neznámá chyba.', details: String(error) });
    }
  }
  busy = false;
}

onmessage = (event) => {
  queue.push(event.data);
  drain();
};

createOrnavel({
  instantiateWasm(imports, receive) {
    compiled.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance))
      .catch((error) => postMessage({ type: 'error', message: 'Simulaci nelze spustit.', details: String(error) }));
    return {};
  },
}).then((module) => {
  M = module;
  api = bind(module);
  M.FS.mkdir('/files');
  M.FS.chdir('/files');
  api.start();
  postMessage({ type: 'ready', pace: JSON.parse(api.pace()) });
  busy = false;
  sendSnapshot();
  drain();
});
