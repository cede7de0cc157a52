// The browser's CJK font (see font_files.h): hilldash-cjk.otf beside the page, fetched once
// with fetch (so the service worker answers it offline), its progress on the page's loading
// bar, and written into the asset folder's fonts/ under the name the font library looks for.
#include <emscripten/emscripten.h>

#include "platform/files.h"
#include "platform/font_files.h"
#include "platform/log.h"

// 0 ready, 1 loading, 2 failed; the first call for a font not at hand starts its fetch.
EM_JS(int, hd_fetch_cjk_font, (const char* target), {
    var path = UTF8ToString(target);
    if (Module.hdCjkFont == 1 || Module.hdCjkFont == 0) return Module.hdCjkFont;
    Module.hdCjkFont = 1;
    var loading = document.getElementById("loading");
    var bar = document.getElementById("loaded");
    if (loading) loading.hidden = false;
    if (bar) bar.style.width = "0%";
    var done = function(state, why) {
        Module.hdCjkFont = state;
        if (loading) loading.hidden = true;
        if (why) console.log("Fonts: the CJK font could not be fetched: " + why);
    };
    fetch("hilldash-cjk.otf")
        .then(function(answer) {
            if (!answer.ok) throw new Error("HTTP " + answer.status);
            var total = Number(answer.headers.get("Content-Length")) || 0;
            var reader = answer.body.getReader();
            var pieces = [];
            var have = 0;
            var pump = function() {
                return reader.read().then(function(step) {
                    if (step.done) return pieces;
                    pieces.push(step.value);
                    have += step.value.length;
                    if (bar && total) bar.style.width = (100 * have / total) + "%";
                    return pump();
                });
            };
            return pump();
        })
        .then(function(pieces) {
            var size = pieces.reduce(
                function(n, p) { return n + p.length; }, 0);
            var bytes = new Uint8Array(size);
            var at = 0;
            pieces.forEach(function(p) {
                bytes.set(p, at);
                at += p.length;
            });
            FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
            FS.writeFile(path, bytes);
            done(0, "");
        })
        .catch(function(e) { done(2, String(e)); });
    return 1;
});

namespace platform {

FontFetch FontFiles::FetchCjkFont() {
    // The name the font library looks for first in the asset folder's fonts/.
    const std::string target = AssetsDir() + "/fonts/NotoSansCJKjp-Regular.otf";
    switch (hd_fetch_cjk_font(target.c_str())) {
        case 0:
            return FontFetch::Ready;
        case 1:
            return FontFetch::Loading;
        default:
            return FontFetch::Failed;
    }
}

}  // namespace platform
