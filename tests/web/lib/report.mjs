// What the page shows, read back: the report, the console, the map.

// The report element's text once everything printed so far is in it.
export async function reportText(browser) {
  await browser.waitFor(`(() => {
    const page = axisdragPage;
    return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() =>
      done(document.getElementById('report').textContent.split('\\n').length - 1 === page.linesPrinted
           || page.blocksDropped > 0))));
  })()`);
  return browser.eval("document.getElementById('report').textContent");
}

// The lines the page logged to the browser's console since it was opened.
export async function consoleLines(browser) {
  return (await browser.consoleEntries()).filter((entry) => entry.type === 'log').map((entry) => entry.text);
}

// The page's decision map of the view on screen, as the program's map code
// works it out.
export async function pageMap(browser) {
  return browser.eval('JSON.parse(Module.UTF8ToString(Module._axisdragMapJson()))');
}

// The map canvas's layout as the program's painter gives it for the canvas
// on the page: { width, height, scale, x, y, inner, outer }, the canvas's
// size, its width over the 500 of the map's design, the ring's centre and
// its radii, in the canvas's own pixels with y downward.
export async function mapLayout(browser) {
  return browser.eval("JSON.parse(Module.UTF8ToString(Module._axisdragMapLayout(document.getElementById('map').width)))");
}

// The map canvas's pixels (red, green, blue, 0 to 255) at points { x, y } of
// its own pixels, once every map the page has drawn or has waiting is on it:
// the page may draw it in a worker, which holds the canvas.
export async function mapPixels(browser, points) {
  return browser.eval(`Module.mapPixels('map', ${JSON.stringify(points)})`);
}

// The newest whole report block in the report element, as the page holds it
// (a text node a block, the block being printed last), once everything
// printed so far is in it.
export async function lastBlock(browser) {
  await reportText(browser);
  return browser.eval(`(() => {
    const nodes = document.getElementById('report').childNodes;
    return nodes[nodes.length - 2].data;
  })()`);
}

// The report's words the suites read, as the program prints them: the
// position and motion lines of a block, and its action line. They are the
// suites' one copy; the tests' model holds the native tests' copy.
const kStepLines = /mouse position, x=(-?\d+) y=(-?\d+)\nmouse motion, motionX=(-?\d+) motionY=(-?\d+)/g;
const kActionLine = /^Action= (\S+)$/gm;

// Every block's step in the text, in order, as { x, y, motionX, motionY }
// (window pixels, y downward; the motion with y upward, as printed).
export function stepsIn(text) {
  return [...text.matchAll(kStepLines)].map((m) => ({ x: Number(m[1]), y: Number(m[2]), motionX: Number(m[3]), motionY: Number(m[4]) }));
}

// Every block's action in the text, in order (X_up, ..., UNKNOWN).
export function actionsIn(text) {
  return [...text.matchAll(kActionLine)].map((m) => m[1]);
}
