// The page: menus, tool bar, task panel, map view, graphs and information views over the
// simulation that runs in worker.js. What can be pressed when comes with every snapshot.
'use strict';

const $ = (id) => document.getElementById(id);
const kStrategies = ['Evoluce', 'Filopatrie', 'Vtištění', 'Předurčené vtištění'];
const kResetQuestion = 'Tohle vymaže všechny ptáky na mapě a smaže data simulace. Jste si jistí?';

const worker = window.simulationWorker ?? new Worker('worker.js');
const send = (message, transfer) => worker.postMessage(message, transfer ?? []);

let snapshot = null;
let openTask = 0;
let zoom = 0;  // 0 until the first map: then the largest that fits
let userZoom = false;
const graphs = kGraphs.map((g) => new Graph(g));
const shownGraphs = new Set(graphs.map((_, i) => i));
const mapImage = document.createElement('canvas');
let pictureMode = 'landscape';
let pendingPicture = null;  // the last picture a snapshot brought, shown at the next frame
let drawPending = false;

// --- boxes --------------------------------------------------------------------------------------

// An input box: the answer, or the default text when cancelled.
function ask(caption, prompt, defaultText = '') {
  return new Promise((resolve) => {
    const dialog = $('askDialog');
    $('askCaption').textContent = caption;
    $('askPrompt').textContent = prompt;
    $('askInput').value = defaultText;
    dialog.onclose = () => resolve(dialog.returnValue === 'ok' ? $('askInput').value : defaultText);
    dialog.returnValue = '';
    dialog.showModal();
    $('askInput').select();
  });
}

function showMessage(text, details = '') {
  const dialog = $('messageDialog');
  $('messageText').textContent = text;
  $('messageDetailsText').textContent = details;
  $('messageDetails').hidden = !details;
  $('messageDetails').open = false;
  if (!dialog.open) dialog.showModal();
}

function confirmBox(text) {
  return new Promise((resolve) => {
    const dialog = $('confirmDialog');
    $('confirmText').textContent = text;
    dialog.onclose = () => resolve(dialog.returnValue === 'ok');
    dialog.returnValue = '';
    dialog.showModal();
  });
}

function createBirds() {
  return new Promise((resolve) => {
    const dialog = $('createBirdsDialog');
    $('createStrategy').value = '';
    $('createCount').value = '0';
    dialog.onclose = () => {
      const kind = $('createStrategy').value;
      const chosen = dialog.returnValue === 'ok' && kind !== '';
      resolve(chosen ? { kind: Number(kind), count: $('createCount').value } : null);
    };
    dialog.returnValue = '';
    dialog.showModal();
  });
}

function download(fileName, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function chooseFile(input) {
  return new Promise((resolve) => {
    input.value = '';
    input.onchange = () => resolve(input.files[0] ?? null);
    input.click();
  });
}

// --- commands -----------------------------------------------------------------------------------

async function resetPopulation() {
  if (await confirmBox(kResetQuestion)) send({ type: 'reset' });
}

async function openTaskCommand(number) {
  // As in the window program: a population or a run already made is reset only on OK; the
  // task loads either way.
  let reset = false;
  if (snapshot && (snapshot.generation > 0 || snapshot.birds > 0)) reset = await confirmBox(kResetQuestion);
  send({ type: 'task', number, reset });
  // A task starts at a pace a class can follow, unless a slower one was chosen.
  if (pace && pausePosition() < pace.taskPosition) setPausePosition(pace.taskPosition);
}

// The pause track bar: its positions and labels come from the module, as the window's do.
let pace = null;

function pausePosition() {
  return Number($('TrkSpeed').value);
}

function setPausePosition(position) {
  $('TrkSpeed').value = String(position);
  const pause = pace.pauses[position];
  $('speedValue').textContent = pause.text;
  send({ type: 'delay', seconds: pause.ms / 1000 });
}

function setUpPace(received) {
  const taskPosition = received.pauses.findLastIndex((pause) => pause.ms <= received.taskPauseMs);
  pace = { ...received, taskPosition };
  $('TrkSpeed').max = String(pace.pauses.length - 1);
  setPausePosition(pausePosition());
}

async function loadFile(input, type) {
  const file = await chooseFile(input);
  if (!file) return;
  const bytes = await file.arrayBuffer();
  send({ type, name: file.name, bytes }, [bytes]);
}

async function addBirdsCommand() {
  const answer = await createBirds();
  if (answer) send({ type: 'addBirds', kind: answer.kind, count: answer.count });
}

async function stepsCommand() {
  const count = readInteger(await ask('Kroky…', 'Nastavit počet kroků', '0'));
  if (count === null) {
    showMessage('Prosím zadejte celočíselnou hodnotu');
    return;
  }
  if (count > 0) send({ type: 'steps', count });
}

async function seedCommand() {
  const answer = await ask('Nastavit randSeed', 'Vložte novou hodnotu pro generátor náhodných čísel');
  send({ type: 'seed', text: answer });
}

const commands = {
  task: (button) => openTaskCommand(Number(button.dataset.task)),
  loadMap: () => loadFile($('mapFile'), 'loadMap'),
  example: () => send({ type: 'example' }),
  addBirds: addBirdsCommand,
  reset: resetPopulation,
  step: () => send({ type: 'step' }),
  steps: stepsCommand,
  run: () => send({ type: 'run' }),
  pause: () => send({ type: 'pause' }),
  loadPreferences: () => loadFile($('preferencesFile'), 'loadPreferences'),
  savePreferences: () => send({ type: 'preferencesText' }),
  seed: seedCommand,
  views: () => {
    graphs.forEach((_, i) => shownGraphs.add(i));
    buildGraphs();
  },
};

// --- task panel ---------------------------------------------------------------------------------

// The strategies each task shows (kind, and whether its mutation can be set) and whether its
// preferences can be saved and loaded.
const kTasks = {
  1: { blocks: [{ kind: 2 }], files: false },
  2: { blocks: [{ kind: 0 }, { kind: 1 }, { kind: 2 }, { kind: 3 }], files: true },
  3: { blocks: [{ kind: 0, mutation: true }, { kind: 2 }, { kind: 3, mutation: true }], files: true },
};

function element(tag, properties = {}, children = []) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

function taskButton(text, onClick, role) {
  const button = element('button', { type: 'button', textContent: text });
  button.dataset.role = role;
  button.addEventListener('click', onClick);
  return button;
}

function valueRow(label, valueRole, button) {
  const value = element('span', { className: 'value' });
  value.dataset.value = valueRole;
  return element('div', { className: 'task-row' }, [element('span', { textContent: label }), value, button]);
}

async function askBirds(kind) {
  const name = kStrategies[kind];
  const prompt = `Zadejte množství nových ptáků ${kind === 3 ? '' : 'strategie '}${name}`;
  const answer = await ask(`Přidat ptáky strategie ${name}`, prompt);
  if (answer !== '') send({ type: 'addBirds', kind, count: answer });
}

async function askYoungMean(kind) {
  const answer = await ask('Průměrný počet potomků', 'Vložte novú hodnotu průměrného počtu potomků');
  if (answer !== '') send({ type: 'youngMean', kind, text: answer });
}

async function askMutation(kind) {
  const answer = await ask('Pravděpodobnost mutace', 'Vložte novou pravděpodobnost mutace');
  if (answer !== '') send({ type: 'mutation', kind, text: answer });
}

function buildTask(number) {
  openTask = number;
  const column = $('taskColumn');
  column.replaceChildren();
  if (!number) return;
  const task = kTasks[number];
  const blocks = task.blocks.map(({ kind, mutation }) => {
    const rows = [
      element('h3', { textContent: kStrategies[kind] }),
      valueRow('Počet ptáků:', `count${kind}`,
               taskButton('Přidat ptáky...', () => askBirds(kind), 'add')),
      valueRow('Průměrně potomků:', `young${kind}`,
               taskButton('Průměrný počet potomků...', () => askYoungMean(kind), 'parameter')),
    ];
    if (mutation) {
      rows.push(valueRow('Pravděp. mutace:', `mutation${kind}`,
                         taskButton('Nastavit pravděp. mutace...', () => askMutation(kind), 'parameter')));
    }
    return element('div', { className: 'task-block' }, rows);
  });
  const buttons = [
    taskButton('Krok', () => send({ type: 'step' }), 'step'),
    taskButton('Spustit', () => send({ type: snapshot?.states.allowed.Stop ? 'pause' : 'run' }), 'runStop'),
    taskButton('Reset', resetPopulation, 'reset'),
  ];
  if (task.files) {
    buttons.push(taskButton('Uložit…', () => send({ type: 'preferencesText' }), 'save'));
    buttons.push(taskButton('Nahrát…', () => loadFile($('preferencesFile'), 'loadPreferences'), 'load'));
  }
  buttons.push(taskButton('Zavřít', () => buildTask(0), 'close'));
  const panel = element('section', { className: 'module task', id: `Task${number}` }, [
    element('h2', { textContent: `Úloha ${number}` }),
    element('div', { className: 'task-body' }, [
      element('div', { className: 'task-blocks' }, blocks),
      element('div', { className: 'task-buttons' }, buttons),
    ]),
  ]);
  column.append(panel);
  if (snapshot) showTask(snapshot);
}

function showTask(s) {
  const allowed = s.states.allowed;
  const panel = $('taskColumn').firstElementChild;
  if (!panel) return;
  for (const value of panel.querySelectorAll('[data-value]')) {
    const key = value.dataset.value;
    const kind = Number(key.at(-1));
    if (key.startsWith('count')) value.textContent = String(s.counts[kind]);
    if (key.startsWith('young')) value.textContent = s.parameters.youngMean[kind];
    if (key.startsWith('mutation')) value.textContent = s.parameters.mutation[kind === 0 ? 0 : 1];
  }
  for (const button of panel.querySelectorAll('button[data-role]')) {
    const role = button.dataset.role;
    if (role === 'add') button.disabled = !allowed.AddBirds;
    if (role === 'reset') button.disabled = !allowed.Reset;
    if (role === 'step') button.disabled = !allowed.Step;
    if (role === 'save') button.disabled = !allowed.PreferencesSave;
    if (role === 'load') button.disabled = !allowed.PreferencesLoad;
    if (role === 'runStop') {
      button.textContent = allowed.Stop ? 'Pozastavit' : 'Spustit';
      button.disabled = !allowed.Stop && !allowed.Run;
    }
  }
}

// --- graphs -------------------------------------------------------------------------------------

function buildGraphs() {
  const column = $('graphColumn');
  column.replaceChildren();
  graphs.forEach((graph, i) => {
    if (!shownGraphs.has(i)) return;
    const canvas = element('canvas', { className: 'graph', id: `graph${i}` });
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', graph.caption);
    const askGraph = async (caption, prompt, defaultText, apply) => {
      const outcome = apply(await ask(caption, prompt, defaultText));
      if (typeof outcome === 'string') showMessage(outcome);
      else if (outcome) send({ type: 'graphSetting', archive: i, ...outcome });
    };
    const tools = element('div', { className: 'module-tools' }, [
      taskButton('max Y-hodnota', () => askGraph(
        'Max. hodnota na ose Y', 'Prosím zadejte maximální hodnotu pro osu Y', graph.maxYDefault(),
        (answer) => graph.applyMaxY(answer)), 'maxY'),
      taskButton('max zobrazení', () => askGraph(
        'Počet zobrazených grafů', 'Prosím zadejte počet zobrazených grafů.', graph.shownCountDefault(),
        (answer) => graph.applyShownCount(answer)), 'shown'),
      taskButton('Uložit obrázek…', () => canvas.toBlob((blob) => download(graph.picture, blob)), 'png'),
      taskButton('Uložit data (CSV)…', () => send({ type: 'csv', archive: i }), 'csv'),
      taskButton('Zavřít', () => {
        shownGraphs.delete(i);
        buildGraphs();
      }, 'close'),
    ]);
    column.append(element('section', { className: 'module graph-module', id: `Graph${i}` }, [
      element('h2', {}, [element('span', { textContent: graph.caption, title: graph.caption }), tools]),
      canvas,
    ]));
  });
  sendGraphSizes();
  scheduleDraw();
}

// The module lays the graphs out for their canvases' sizes.
function sendGraphSizes() {
  const sizes = graphs.map((_, i) => {
    const canvas = $(`graph${i}`);
    return { shown: Boolean(canvas), width: canvas?.clientWidth ?? 0, height: canvas?.clientHeight ?? 0 };
  });
  send({ type: 'graphs', sizes });
}

// --- map view -----------------------------------------------------------------------------------

// The zoom rule of the window program: 0 asks for a map 10 pixels wide, and the factor doubles
// until both sides have at least 10 pixels.
function fitZoom(requested, width, height) {
  if (!(width > 0 && height > 0 && Number.isFinite(requested) && requested >= 0)) return null;
  let z = requested === 0 ? 10 / width : requested;
  while (roundHalfEven(width * z) < 10 || roundHalfEven(height * z) < 10) z *= 2;
  if (roundHalfEven(width * z) > 8192 || roundHalfEven(height * z) > 8192) return null;
  return z;
}

function mapTitle(s) {
  if (!s.hasMap) return 'Mapa';
  const names = {
    landscape: 'Krajina', fitness: 'Fitness', birds: `Krajina a ptáci - Generace: ${s.generation}`,
  };
  return `Mapa - ${names[pictureMode]}`;
}

function showPicture(picture) {
  mapImage.width = picture.width;
  mapImage.height = picture.height;
  mapImage.getContext('2d').putImageData(
    new ImageData(new Uint8ClampedArray(picture.pixels), picture.width, picture.height), 0, 0);
  if (!userZoom) {
    const room = Math.max(200, $('MapView').clientWidth - 16);
    zoom = fitZoom(Math.max(1, Math.floor(room / picture.width)), picture.width, picture.height) ?? 1;
  }
}

function drawMap() {
  if (pendingPicture) showPicture(pendingPicture);
  pendingPicture = null;
  const canvas = $('mapCanvas');
  if (!snapshot?.hasMap || mapImage.width === 0) return;
  const width = roundHalfEven(mapImage.width * zoom);
  const height = roundHalfEven(mapImage.height * zoom);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const g = canvas.getContext('2d');
  g.imageSmoothingEnabled = false;
  g.drawImage(mapImage, 0, 0, width, height);
  if (!document.body.dataset.firstPicture) {
    document.body.dataset.firstPicture = String(Math.round(performance.now()));
  }
}

async function mapCommand(action) {
  if (action === 'landscape' || action === 'birds' || action === 'fitness') {
    send({ type: 'mapMode', mode: action, radius: 0 });
  } else if (action === 'fitnessRadius') {
    const radius = readInteger(await ask('Zobrazení fitness', 'Rozrušení:', '0'));
    if (radius === null) {
      showMessage('Prosím zadejte celočíselnou hodnotu.');
      return;
    }
    send({ type: 'mapMode', mode: 'fitness', radius });
  } else if (action === 'zoom') {
    const answer = await ask('Nastavit přiblížení', 'Nastavit přiblížení', String(zoom));
    const value = /^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$/.test(answer) ? Number(answer) : NaN;
    if (Number.isNaN(value)) {
      showMessage('Prosím zadejte číselnou hodnotu');
      return;
    }
    const fitted = fitZoom(value, mapImage.width, mapImage.height);
    if (fitted !== null) {
      zoom = fitted;
      userZoom = true;
      scheduleDraw();
    }
  } else if (action === 'png') {
    $('mapCanvas').toBlob((blob) => download('mapa.png', blob));
  }
}

let patchAsked = null;
function askPatch(event) {
  if (!snapshot?.hasMap || !zoom) return;
  const x = roundHalfEven(event.offsetX / zoom);
  const y = roundHalfEven(event.offsetY / zoom);
  if (patchAsked && patchAsked.x === x && patchAsked.y === y) return;
  patchAsked = { x, y };
  send({ type: 'patch', x, y });
}

function showPatch(info) {
  if (!info) return;
  $('patchLines').textContent = [
    `Pozice: X: ${info.x} Y: ${info.y}`,
    `Fitness: ${info.fitness}`,
    `Hl. kategorie: ${info.main}`,
    `Ved. kategorie: ${info.sub}`,
    `Pták: ${info.bird}`,
  ].join('\n');
}

// --- snapshots ----------------------------------------------------------------------------------

// The command of the control-state table behind each of the page's commands.
const kStateCommands = {
  loadMap: 'MapLoad', example: 'MapLoad', addBirds: 'AddBirds', reset: 'Reset', step: 'Step',
  steps: 'Steps', run: 'Run', pause: 'Stop', loadPreferences: 'PopulationPreferences',
  savePreferences: 'PopulationPreferences', seed: 'PopulationPreferences',
};

function showStates(st) {
  for (const node of document.querySelectorAll('[data-command]')) {
    const command = node.dataset.command;
    if (command === 'task') node.disabled = !st.allowed[`Task${node.dataset.task}`];
    else if (command in kStateCommands) node.disabled = !st.allowed[kStateCommands[command]];
  }
  $('SpdRun').hidden = !st.runButtonShown;
  $('SpdStop').hidden = !st.stopButtonShown;
}

function showRows(rows) {
  $('birdsTable').tBodies[0].replaceChildren(...rows.map((row) =>
    element('tr', {}, row.map((cell, i) => element(i === 0 ? 'th' : 'td', { textContent: String(cell) })))));
}

function showStatus(s) {
  $('status0').textContent = s.status;
  $('status1').textContent = `Generace: ${s.generation}`;
  let counters = '';
  if (s.searching > 0) counters += `Hledající: ${s.searching} `;
  if (s.nesting > 0) counters += `Hnízdící: ${s.nesting}`;
  $('status2').textContent = counters;
}

function onSnapshot(s) {
  snapshot = s;
  s.graphs.forEach((view, i) => {
    if (view) graphs[i].view = view;
  });
  if (s.picture) {
    pictureMode = s.mapMode;
    pendingPicture = s.picture;
  }
  if (s.task) {
    if (s.task === 1) {
      shownGraphs.clear();
      [0, 1, 3].forEach((i) => shownGraphs.add(i));
    } else {
      graphs.forEach((_, i) => shownGraphs.add(i));
    }
    buildGraphs();
    buildTask(s.task);
  }
  const body = document.body.dataset;
  body.snapshots = String(Number(body.snapshots ?? 0) + 1);
  body.generation = String(s.generation);
  body.running = String(s.states.allowed.Stop);
  if (s.stepMs !== undefined) body.stepMs = String(s.stepMs);
  scheduleDraw();
}

// Snapshots may come faster than the screen refreshes: the views show the last one per frame,
// and during a run at most every kRunFrameMs, so that drawing leaves the processor to the
// simulation on a small computer.
const kRunFrameMs = 50;
let lastDraw = 0;
function scheduleDraw() {
  if (drawPending) return;
  drawPending = true;
  const running = snapshot?.states.allowed.Stop;
  const wait = running ? Math.max(0, lastDraw + kRunFrameMs - performance.now()) : 0;
  setTimeout(() => requestAnimationFrame(draw), wait);
}

function draw() {
  drawPending = false;
  lastDraw = performance.now();
  if (!snapshot) return;
  showStates(snapshot.states);
  showTask(snapshot);
  showStatus(snapshot);
  showRows(snapshot.rows);
  $('mapTitle').textContent = mapTitle(snapshot);
  drawMap();
  graphs.forEach((graph, i) => {
    const canvas = $(`graph${i}`);
    if (canvas) graph.draw(canvas);
  });
  // Tells the browser tests that the views show every snapshot received so far.
  document.body.dataset.drawn = document.body.dataset.snapshots;
}

worker.onmessage = ({ data }) => {
  switch (data.type) {
    case 'ready':
      setUpPace(data.pace);
      document.body.dataset.ready = 'true';
      break;
    case 'snapshot':
      onSnapshot(data);
      break;
    case 'error':
      showMessage(data.message, data.details);
      break;
    case 'graphs':
      data.graphs.forEach((view, i) => {
        if (view) graphs[i].view = view;
      });
      // Tells the browser tests that a graph's new layout came.
      document.body.dataset.layouts = String(Number(document.body.dataset.layouts ?? 0) + 1);
      scheduleDraw();
      break;
    case 'patch':
      showPatch(data.info);
      break;
    case 'csv':
      download(data.fileName, new Blob([data.text], { type: 'text/csv' }));
      break;
    case 'preferencesText':
      download('predvolby.mbpr', new Blob([data.text], { type: 'application/octet-stream' }));
      break;
  }
};

// --- start --------------------------------------------------------------------------------------

function wireMenus() {
  for (const menu of document.querySelectorAll('.menu')) {
    const title = menu.querySelector('.menu-title');
    title.addEventListener('click', () => {
      const open = !menu.classList.contains('open');
      for (const other of document.querySelectorAll('.menu.open')) other.classList.remove('open');
      menu.classList.toggle('open', open);
    });
  }
  document.addEventListener('click', (event) => {
    if (!event.target.closest('.menu')) {
      for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
    }
  });
  for (const item of document.querySelectorAll('[data-command]')) {
    item.addEventListener('click', () => {
      item.closest('.menu')?.classList.remove('open');
      commands[item.dataset.command](item);
    });
  }
}

function wireShortcuts() {
  const keys = { r: () => !$('SpdRun').disabled && commands.run(),
                 s: () => !$('SpdStop').disabled && commands.pause(),
                 d: () => !$('SpdDestroy').disabled && commands.reset() };
  document.addEventListener('keydown', (event) => {
    const action = event.ctrlKey && !event.altKey && !event.shiftKey && keys[event.key.toLowerCase()];
    if (!action) return;
    event.preventDefault();
    action();
  });
}

function start() {
  // Until the worker's first snapshot tells what is offered.
  for (const node of document.querySelectorAll('[data-command]:not([data-command="views"])')) {
    node.disabled = true;
  }
  wireMenus();
  wireShortcuts();
  for (const button of document.querySelectorAll('[data-map]')) {
    button.addEventListener('click', () => mapCommand(button.dataset.map));
  }
  $('mapCanvas').addEventListener('mousemove', askPatch);
  $('TrkSpeed').addEventListener('input', () => {
    if (pace) setPausePosition(pausePosition());
  });
  window.addEventListener('resize', () => {
    sendGraphSizes();
    scheduleDraw();
  });
  buildGraphs();
  send({ type: 'example' });
}

start();
