// The page around the game: the game's command line from the page's address (?headless&bot&
// scene=Level0 runs as --headless --bot --scene Level0), the loading bar, and the console lines
// the game prints.
"use strict";

function argumentsFromAddress(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  return args;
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
};

// The service worker keeps the page's files for starting offline (not for the test runs, whose
// every page must load what was just built).
if ("serviceWorker" in navigator && !new URLSearchParams(window.location.search).has("headless")) {
  navigator.serviceWorker.register("sw.js");
}

// SDL's audio asks for emscripten's newer helper that resumes the audio context on the first
// touch, click or key (browsers start it suspended); Debian's emscripten has none, so the page
// gives it.
function autoResumeAudioContext(context) {
  for (const kind of ["touchstart", "touchend", "mousedown", "keydown"]) {
    document.addEventListener(kind, () => {
      if (context.state === "suspended") context.resume();
    }, { once: true });
  }
}
