// The page's own storage and its game server, in a real browser (Debian's chromium through
// playwright-core): what the game stores survives a reload, the page starts offline from its
// service worker, a browser that keeps nothing or has no room left tells the player and plays
// on, and the page logs in to hilldash-server, plays and pushes its record, both from the
// server's own origin (--static) and from another one (--allow-origin). Run by scripts/test-web
// beside browser-tests.mjs, with the same environment.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { chromium, check, assert, finish, playToEnd, stateOf } from "./harness.mjs";

const pageUrl = process.env.HD_PAGE_URL;
const pageDir = process.env.HD_PAGE_DIR;
const serverBinary = process.env.HD_SERVER;
const scratch = process.env.HD_SCRATCH;
const shots = process.env.HD_SHOTS || scratch;
const source = process.env.HD_SOURCE;
const viewport = { width: 1280, height: 720 };

// The English text of a language tag, as the game shows it.
function englishText(tag) {
  const file = readFileSync(path.join(source, "assets/lang/strings-en.xml"), "utf8");
  const m = new RegExp(`name="${tag}" text="([^"]*)"`).exec(file);
  assert(m, "no English text for " + tag);
  return m[1].replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&amp;/g, "&");
}

// A runner script handed to the page by address (script=data:...).
function scriptOption(lines) {
  return "script=" + encodeURIComponent("data:text/plain," + encodeURIComponent(lines.join("\n") + "\n"));
}

// hilldash-server on a free loopback port, trusting the game's simulated logins, with args.
async function startServer(name, args = []) {
  const log = path.join(scratch, name + "-access.log");
  const child = spawn(serverBinary, ["--port", "0", "--db", path.join(scratch, name + ".db"),
    "--trust-simulated-providers", "--access-log", log, ...args], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  let ended = false;
  const exit = new Promise((resolve) => child.on("exit", () => { ended = true; resolve(); }));
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the server did not start:\n" + said)), 15000);
    const hear = (chunk) => {
      said += chunk;
      const m = /listening on (\S+)/.exec(said);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    };
    child.stdout.on("data", hear);
    child.stderr.on("data", hear);
    child.on("exit", () => reject(new Error("the server ended:\n" + said)));
  });
  return {
    url,
    stop: () => {
      if (!ended) child.kill("SIGTERM");
      return exit;
    },
    // The requests it answered: "METHOD PATH STATUS" each.
    answered: () => readFileSync(log, "utf8").split("\n").filter((l) => l).map((l) => {
      const r = JSON.parse(l);
      return `${r.method} ${r.path} ${r.status}`;
    }),
  };
}

const browser = await chromium.launch({ executablePath: process.env.HD_CHROMIUM, args: ["--no-sandbox"] });

await check("a reload keeps the coins, a bought car, the language and the last race", async () => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  // Car 1 costs 150000.
  const script = scriptOption(["0 setint ORV_COIN 200000", "1 tap CarItem1", "2 tap BtnBuy",
    "3 tap BtnSettings", "4 tap BtnLanguage", "5 tap btn-Français", "6 tap BtnCloseLanguage",
    "7 tap BtnCloseSettings", "8 tap BtnStart"]);
  const first = await playToEnd(page, pageUrl + "index.html?headless&offline&bot&until=40&state-out=console&" + script);
  assert(first.code === 0, "the first run exited with " + first.code + ":\n" + first.lines.join("\n"));
  const before = stateOf(first.lines).settings;
  assert(before.Car1 === 3 && before.SelectedCar === 1 && before.currentLangCode === "FR" &&
    before.GAME_PLAY_COUNTER === 1 && before.ORV_COIN < 200000,
    "the script did not buy car 1 and choose French: " + JSON.stringify(before));
  const folder = await page.evaluate(() => Module.hdStorage.path);
  const replay = folder + "/replays/last.replay";
  const raced = await page.evaluate((f) => Array.from(FS.readFile(f)), replay);

  const second = await playToEnd(page, pageUrl + "index.html?headless&offline&until=1&state-out=console",
    { files: [replay] });
  assert(second.code === 0, "the reload exited with " + second.code + ":\n" + second.lines.join("\n"));
  const after = stateOf(second.lines).settings;
  for (const key of ["ORV_COIN", "Car1", "currentLangCode", "GAME_PLAY_COUNTER", "SelectedCar"])
    assert(after[key] === before[key], `${key} was ${before[key]} before the reload, ${after[key]} after`);
  assert(second.files[0] && second.files[0].join() === raced.join(), "the last race's replay did not survive the reload");
  assert(second.errors.length === 0, "console errors:\n" + second.errors.join("\n"));
  await context.close();
});

await check("a reload without the server starts the page from its service worker", async () => {
  const server = await startServer("offline", ["--static", pageDir]);
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const errors = [];
  const lines = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(server.url + "/index.html");
  await page.waitForFunction(() => document.getElementById("loading").hidden, null, { timeout: 60000 });
  // Installed (its files kept) and in charge of the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await server.stop();
  lines.length = 0;
  await page.reload();
  await page.waitForFunction(() => document.getElementById("loading").hidden, null, { timeout: 60000 });
  await page.waitForTimeout(2000);
  await page.screenshot({ path: path.join(shots, "offline-reload-1280x720.png") });
  await context.close();
  assert(errors.length === 0, "page errors:\n" + errors.join("\n"));
  assert(lines.some((l) => l.startsWith("Renderer: ")), "the game did not start offline:\n" + lines.join("\n"));
});

// Private browsing as some browsers have it (IndexedDB refuses to open), and a full quota.
const keepNothing = async (context) => context.addInitScript(() => {
  IDBFactory.prototype.open = function () {
    throw new DOMException("A mutation operation was attempted on a database that did not allow mutations.",
      "InvalidStateError");
  };
});
const noRoom = async (context, page) => {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(pageUrl).origin, quotaSize: 1 });
};
for (const [name, prepare, tag] of [["private browsing", keepNothing, "txt-storage-not-kept"],
  ["a full quota", noRoom, "txt-storage-full"]]) {
  await check(`with ${name} the game says so and plays on`, async () => {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await prepare(context, page);
    const run = await playToEnd(page, pageUrl + "index.html?headless&offline&bot&scene=Level0&until=20&state-out=console");
    await context.close();
    assert(run.code === 0, "the game exited with " + run.code + ":\n" + run.lines.join("\n"));
    const told = run.lines.filter((l) => l === "Device: dialog " + englishText(tag));
    assert(told.length === 1, `the player was told ${told.length} times:\n` + run.lines.join("\n"));
    const settings = stateOf(run.lines).settings;
    assert(settings.ORV_COIN > 0, "the race earned nothing: " + JSON.stringify(settings));
  });
}

// Logs in with the simulated Facebook, races to the run's end and pushes the record.
const onlineScript = scriptOption(["3 tap BtnFacebook", "8 scene Level0"]);
for (const [index, [name, serverArgs, pageOf]] of [
  ["from the server's own origin (--static)", ["--static", pageDir], (server) => server.url + "/"],
  ["from another origin (--allow-origin)", ["--allow-origin", new URL(pageUrl).origin], () => pageUrl],
].entries()) {
  await check(`the page logs in, plays and pushes its record ${name}`, async () => {
    const server = await startServer("online-" + index, serverArgs);
    try {
      const context = await browser.newContext({ viewport });
      const page = await context.newPage();
      const run = await playToEnd(page, pageOf(server) + "index.html?headless&bot&until=150&state-out=console&server=" +
        encodeURIComponent(server.url) + "&" + onlineScript, { timeoutMs: 240000 });
      await context.close();
      assert(run.code === 0, "the game exited with " + run.code + ":\n" + run.lines.join("\n"));
      assert(run.errors.length === 0, "console errors:\n" + run.errors.join("\n"));
      const answered = server.answered();
      for (const want of ["POST /api/players/login 200", "POST /api/players/updatePlayerData 200"])
        assert(answered.includes(want), `the server did not answer ${want}:\n${answered.join("\n")}\n` + run.lines.join("\n"));
    } finally {
      await server.stop();
    }
  });
}

await check("the CJK font comes only with a CJK language, and from the service worker offline", async () => {
  const server = await startServer("cjk", ["--static", pageDir]);
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const fetched = [];
  page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
  const fontFile = "/assets/fonts/NotoSansCJKjp-Regular.otf";
  const hasFont = () => page.evaluate((f) => { try { FS.stat(f); return true; } catch (e) { return false; } }, fontFile);
  try {
    const english = await playToEnd(page, server.url + "/index.html?offline&until=4&state-out=console");
    assert(english.code === 0, "the first visit exited with " + english.code + ":\n" + english.lines.join("\n"));
    assert(!fetched.includes("/hilldash-cjk.otf") && !(await hasFont()), "the CJK font came without a CJK language");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });

    const japanese = await playToEnd(page, server.url + "/index.html?offline&until=9&state-out=console&" +
      scriptOption(["1 tap BtnSettings", "2 tap BtnLanguage", "3 tap btn-日本語", "6 tap BtnCloseLanguage",
        "7 tap BtnCloseSettings"]));
    assert(japanese.code === 0, "the switch exited with " + japanese.code + ":\n" + japanese.lines.join("\n"));
    assert(fetched.includes("/hilldash-cjk.otf") && (await hasFont()), "choosing Japanese fetched no font");
    assert(stateOf(japanese.lines).settings.currentLangCode === "JA", "the switch did not happen");

    await server.stop();
    const offlineRun = playToEnd(page, server.url + "/index.html?until=8&state-out=console");
    await page.waitForTimeout(6000);  // Home, in Japanese
    await page.screenshot({ path: path.join(shots, "offline-japanese-1280x720.png") });
    const offline = await offlineRun;
    assert(offline.code === 0, "the offline start exited with " + offline.code + ":\n" + offline.lines.join("\n"));
    assert(stateOf(offline.lines).settings.currentLangCode === "JA" && (await hasFont()),
      "the offline start had no Japanese font:\n" + offline.lines.join("\n"));
    assert(!offline.lines.some((l) => l.startsWith("Fonts: ")), offline.lines.join("\n"));
  } finally {
    await context.close();
    await server.stop();
  }
});

await browser.close();
finish();
