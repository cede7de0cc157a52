// The browser build in a real browser: Debian's chromium, driven by playwright-core, against the
// page in build/web served on loopback. Run by scripts/test-web (make test-web), which passes
// the page's address, the desktop game and a scratch folder in the environment.
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { chromium, check, assert, finish, stateOf } from "./harness.mjs";

const page_url = process.env.HD_PAGE_URL;
const desktop = process.env.HD_DESKTOP_GAME;
const scratch = process.env.HD_SCRATCH;
const chromiumPath = process.env.HD_CHROMIUM;

// Runs the page with the given address options until the game exits; returns its console lines
// and the bytes of the named files of its file system, read after the exit.
async function runPage(browser, query, { timeoutMs = 120000, files = [] } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  const exited = new Promise((resolve) => {
    page.on("console", (m) => {
      if (m.text().startsWith("HILLDASH-EXIT ")) resolve(Number(m.text().slice(14)));
    });
  });
  await page.goto(page_url + "index.html?" + query);
  const code = await Promise.race([
    exited,
    new Promise((_, reject) => setTimeout(() => reject(new Error("the page's game did not end")), timeoutMs)),
  ]);
  const read = await page.evaluate((names) => names.map((name) => {
    try { return Array.from(FS.readFile(name)); } catch (e) { return null; }
  }), files);
  await context.close();
  return { code, lines, errors, files: read };
}

function desktopState(args) {
  const out = path.join(scratch, "desktop-state.json");
  const data = path.join(scratch, "desktop-data-" + Date.now());
  execFileSync(desktop, [...args, "--data-dir", data, "--state-out", out], { stdio: "pipe" });
  return JSON.parse(readFileSync(out, "utf8"));
}

const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--no-sandbox"],
});

await check("the page loads to the game's Home on a 1280x720 desktop with no console error", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = [];
  const lines = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  const started = Date.now();
  await page.goto(page_url + "index.html");
  await page.waitForFunction(() => document.getElementById("loading").hidden, null, { timeout: 60000 });
  await page.waitForTimeout(3000);  // a few seconds of Home
  await page.screenshot({ path: path.join(process.env.HD_SHOTS || scratch, "home-1280x720.png") });
  await context.close();
  assert(errors.length === 0, "console errors:\n" + errors.join("\n"));
  assert(lines.some((l) => l.startsWith("Renderer: ")), "the game drew nothing:\n" + lines.join("\n"));
  console.log(`     loaded in ${Date.now() - started - 3000} ms`);
});

await check("the headless bot race in the page ends in the desktop's state, to the bit", async () => {
  const run = await runPage(browser, "headless&bot&scene=Level0&until=30&fps=60&state-out=console");
  assert(run.code === 0, "the page's game exited with " + run.code + ":\n" + run.lines.join("\n"));
  assert(run.errors.length === 0, "console errors:\n" + run.errors.join("\n"));
  const web = stateOf(run.lines);
  const native = desktopState(["--headless", "--bot", "--scene", "Level0", "--until", "30", "--fps", "60"]);
  assert(Object.keys(web.settings).some((k) => k.includes("COIN")), "the bot earned no coins");
  const a = JSON.stringify(web), b = JSON.stringify(native);
  assert(a === b, "the states differ:\nweb:     " + a + "\ndesktop: " + b);
});

await check("a replay recorded in the page verifies on the desktop", async () => {
  const run = await runPage(browser, "headless&bot&scene=Level0&until=40&data-dir=/race",
    { files: ["/race/replays/last.replay"] });
  assert(run.code === 0, "the page's game exited with " + run.code + ":\n" + run.lines.join("\n"));
  const bytes = run.files[0];
  assert(bytes && bytes.length > 0, "the page kept no replay of its race");
  const file = path.join(scratch, "from-the-page.replay");
  writeFileSync(file, Buffer.from(bytes));
  const verdict = spawnSync(desktop, ["--headless", "--replay", file], { encoding: "utf8" });
  const said = verdict.stdout + verdict.stderr;
  assert(verdict.status === 0 && /Replay: verified/.test(said), "the desktop did not verify it:\n" + said);
});

await browser.close();
finish();
