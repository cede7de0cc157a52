// The page around the game: the game's command line from the page's address (?headless&bot&
// scene=Level0 runs as --headless --bot --scene Level0), the loading bar, and the console lines
// the game prints.
"use strict";

// Options whose value is a file the game reads: given as an address (script=URL,
// replay=URL), the page fetches it into the game's files before the game starts.
const fetchedOptions = ["script", "replay"];
const fetchedFiles = [];

function argumentsFromAddress(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    args.push("--" + key);
    if (value === "") continue;
    if (fetchedOptions.includes(key) && !value.startsWith("/")) {
      const file = "/page/" + key;
      fetchedFiles.push({ url: value, file });
      args.push(file);
    } else {
      args.push(value);
    }
  }
  return args;
}

// Fetches each file named by address into the game's files; one that cannot be fetched is
// said on the console and left missing, so the game refuses the option with its own message.
function fetchOptionFiles() {
  for (const { url, file } of fetchedFiles) {
    addRunDependency(file);
    fetch(url)
      .then((answer) => {
        if (!answer.ok) throw new Error("HTTP " + answer.status);
        return answer.arrayBuffer();
      })
      .then((bytes) => {
        FS.mkdirTree("/page");
        FS.writeFile(file, new Uint8Array(bytes));
      })
      .catch((e) => console.warn("page: cannot fetch " + url + ": " + e))
      .finally(() => removeRunDependency(file));
  }
}

var Module = {
  arguments: argumentsFromAddress(window.location.search),
  canvas: document.getElementById("canvas"),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) document.getElementById("loaded").style.width = (100 * m[1] / m[2]) + "%";
  },
  onRuntimeInitialized: () => {
    document.getElementById("loading").hidden = true;
  },
  onGameEnd: (code) => console.log("HILLDASH-EXIT " + code),
  preRun: [fetchOptionFiles],
};

// The service worker keeps the page's files for starting offline (not for the test runs, whose
// every page must load what was just built).
if ("serviceWorker" in navigator && !new URLSearchParams(window.location.search).has("headless")) {
  navigator.serviceWorker.register("sw.js");
}
