// What the browser tests share: named checks with a closing count, and running the game's page
// to its end in a real browser tab (its console lines, its exit code, files of its file system).
import { createRequire } from "node:module";

/// playwright-core, from the cache scripts/test-web installs it in.
export const { chromium } = createRequire(import.meta.url)(process.env.HD_PLAYWRIGHT);

const results = [];

/// Runs one named check; a failure is reported with its stack and the run goes on.
export async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

/// Prints the closing count and ends the process: 0 when every check passed.
export function finish() {
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

/// Opens address in page and waits until the game ends (its HILLDASH-EXIT line); returns its
/// exit code, its console lines, the console errors and page errors, and the bytes of the named
/// files of its file system (null for one that is missing), read after the end.
export async function playToEnd(page, address, { timeoutMs = 120000, files = [] } = {}) {
  const lines = [];
  const errors = [];
  let ended;
  const exited = new Promise((resolve) => (ended = resolve));
  const onConsole = (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
    if (m.text().startsWith("HILLDASH-EXIT ")) ended(Number(m.text().slice(14)));
  };
  const onError = (e) => errors.push(String(e));
  page.on("console", onConsole);
  page.on("pageerror", onError);
  try {
    await page.goto(address);
    let timer;
    const code = await Promise.race([
      exited,
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error("the page's game did not end:\n" +
          lines.join("\n"))), timeoutMs);
      }),
    ]).finally(() => clearTimeout(timer));
    const read = await page.evaluate((names) => names.map((name) => {
      try { return Array.from(FS.readFile(name)); } catch (e) { return null; }
    }), files);
    return { code, lines, errors, files: read };
  } finally {
    page.off("console", onConsole);
    page.off("pageerror", onError);
  }
}

/// The state a run printed with state-out=console.
export function stateOf(lines) {
  const line = lines.find((l) => l.startsWith("HILLDASH-STATE "));
  assert(line, "the page printed no HILLDASH-STATE line:\n" + lines.join("\n"));
  return JSON.parse(line.slice("HILLDASH-STATE ".length));
}

// The page, the scratch folder and where screenshots go, from scripts/test-web.
export const pageUrl = process.env.HD_PAGE_URL;
export const scratch = process.env.HD_SCRATCH;
export const shots = process.env.HD_SHOTS || process.env.HD_SCRATCH;

// The browser for a set of checks: Debian's chromium through playwright-core.
export function launchBrowser() {
  // A phone's rule for sound: none before the player's first gesture.
  return chromium.launch({ executablePath: process.env.HD_CHROMIUM,
    args: ["--no-sandbox", "--autoplay-policy=user-gesture-required"] });
}

// Opens the page with the address options query in a fresh browser context (its own storage)
// shaped by device (playwright's context options: viewport, deviceScaleFactor, hasTouch,
// isMobile); init, when given, runs in the page before anything of its own. The game's console
// lines and errors are kept; exited resolves with its exit code.
export async function openGame(browser, query, device = {}, init = null) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, ...device });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const game = { context, page, lines: [], errors: [] };
  page.on("console", (m) => {
    game.lines.push(m.text());
    if (m.type() === "error") game.errors.push(m.text());
  });
  page.on("pageerror", (e) => game.errors.push(String(e)));
  game.exited = new Promise((resolve) => {
    page.on("console", (m) => {
      if (m.text().startsWith("HILLDASH-EXIT ")) resolve(Number(m.text().slice(14)));
    });
  });
  await page.goto(pageUrl + "index.html" + (query ? "?" + query : ""));
  return game;
}

// Waits until the game shows an element called name and it has stayed put for a second
// (screens slide their buttons in); its centre in page pixels.
export async function elementCenter(game, name, timeoutMs = 60000) {
  const where = () => game.page.waitForFunction(
    (n) => typeof Module !== "undefined" && Module.calledRun && Module.elementCenter(n), name,
    { timeout: timeoutMs, polling: 100 }).then((handle) => handle.jsonValue());
  let at = await where();
  for (let still = 0; still < 4;) {
    await game.page.waitForTimeout(250);
    const now = await where();
    still = now.x === at.x && now.y === at.y ? still + 1 : 0;
    at = now;
  }
  return at;
}

// Ends the page's run (state-out=console writes its state) and closes its context.
export async function endGame(game, timeoutMs = 30000) {
  await game.page.evaluate(() => Module.endRun());
  const code = await Promise.race([
    game.exited,
    new Promise((_, reject) => setTimeout(() => reject(new Error("the game did not end")), timeoutMs)),
  ]);
  await game.context.close();
  return code;
}
