/*
 * Turns UTF-8 text into a white bitmap with coverage in its alpha, using the first usable font
 * files found on disk. Text is decoded to code points, split into tokens, wrapped into lines, and
 * each line is cut into runs that share one font; measuring and drawing both go through the same
 * Layout, so their sizes agree. A code point goes to the Latin face first and to the CJK face only
 * when the Latin one lacks it. Opened fonts are kept per face and pixel size until a refresh finds
 * other files or the library is destroyed, so the runs must not outlive either.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {

// Searched after the asset folder's own "fonts".
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                 "/usr/share/fonts/opentype/noto",   "/usr/share/fonts/noto-cjk",
                                 "/usr/share/fonts/google-noto-cjk", "/usr/local/share/fonts"};

// The asset folder comes first, so a file shipped there wins over a system font of the same name.
std::vector<std::string> FontDirs() {
    std::vector<std::string> dirs{platform::AssetsDir() + "/fonts"};
    dirs.insert(dirs.end(), std::begin(kFontDirs), std::end(kFontDirs));
    return dirs;
}

// The last CJK candidate holds only the glyphs of the language list's own names (the browser's
// first download); the whole font, when it comes, goes before it.
const char* const kFaceFiles[4][3] = {
    {"DejaVuSans.ttf", nullptr, nullptr},
    {"DejaVuSans-Bold.ttf", nullptr, nullptr},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "HillDashLanguageNames.otf"},
    {"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf", nullptr},
};

// Never fails: each byte that cannot start or complete a sequence becomes U+FFFD. For example E2
// 82 AC has extra = 2, and cp grows from 0x2 to 0x82 to 0x20AC.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t extra = c < 0x80           ? 0
                             : (c >> 5) == 0x6  ? 1
                             : (c >> 4) == 0xE  ? 2
                             : (c >> 3) == 0x1E ? 3
                                                : 4;
        // i + extra is the index of the sequence's last byte. With 3 bytes in s, a three-byte lead
        // at i = 1 needs index 3, past the last index 2, so it is replaced instead of read beyond
        // the end.
        if (extra > 3 || i + extra > s.size() - 1) {  // a stray or cut-off byte
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so a valid character that starts
        // among the bytes just read is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The reverse of Decode for one code point, needed because SDL_ttf is handed its runs as UTF-8:
// 0x20AC is below 0x10000 and gives E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Ideographs, kana and hangul: a line may break before any of them.
bool IsIdeograph(char32_t cp) {
    // The ranges also take in CJK punctuation and the full-width forms. U+3000 lies in the second
    // range and is a blank as well, so it forms a token of its own that wrapping treats as a
    // blank.
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool IsBlank(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\u3000';
}

// Pieces a line is filled with: a word, a run of blanks, one ideograph, or a line break.
std::vector<std::u32string> Tokens(const std::u32string& text) {
    std::vector<std::u32string> tokens;
    for (char32_t cp : text) {
        if (cp == U'\r') continue;
        // The empty test must come first, since the later ones read the last token; a token always
        // holds at least one code point, so its back() is valid. "ab 漢字c" gives "ab", " ", "漢",
        // "字", "c".
        const bool starts = tokens.empty() || cp == U'\n' || IsIdeograph(cp) ||
                            tokens.back() == U"\n" || IsIdeograph(tokens.back().back()) ||
                            IsBlank(cp) != IsBlank(tokens.back().back());
        if (starts) tokens.emplace_back();
        tokens.back().push_back(cp == U'\t' ? U' ' : cp);
    }
    return tokens;
}

void TrimBlanks(std::u32string& line) {
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        platform::Log::Debug(std::string("UI: cannot start SDL_ttf: ") + TTF_GetError());
    }
    FindFonts();
}

// The fonts have to be closed before TTF_Quit shuts down the library they belong to.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

// Fills only the faces that have no path yet. The file name is the outer loop and the folder the
// inner one, so a preferred name in the last folder beats a lesser name in the first.
void FontLibrary::FindFonts() {
    const std::vector<std::string> dirs = FontDirs();
    for (int face = 0; face < kFaceCount; ++face)
        for (const char* file : kFaceFiles[face]) {
            if (!file || !paths_[face].empty()) continue;
            for (const std::string& dir : dirs) {
                const std::string path = dir + "/" + file;
                std::error_code ec;
                // A FIFO or a device under a font's name would hold the open.
                if (std::filesystem::is_regular_file(path, ec)) {
                    paths_[face] = path;
                    break;
                }
            }
        }
    // A missing bold Latin face is drawn with the regular file as it is, while a missing bold CJK
    // face borrows the regular file and has its weight added by Open.
    if (paths_[kLatinBold].empty()) paths_[kLatinBold] = paths_[kLatin];
    if (paths_[kCjkBold].empty() && !paths_[kCjk].empty()) {
        paths_[kCjkBold] = paths_[kCjk];
        synthesizeCjkBold_ = true;
    }
    if (!hasFont()) platform::Log::Debug("UI: DejaVu Sans not found; texts are not drawn");
}

// Latin paths are kept, and only the CJK faces are searched again. When any path changes, all open
// fonts are closed, so every TTF_Font pointer and Run obtained earlier becomes invalid; the
// generation goes up in that case only.
void FontLibrary::Refresh() {
    std::string before[kFaceCount];
    std::copy(std::begin(paths_), std::end(paths_), std::begin(before));
    // The CJK faces are looked for again: a fuller font may have come after a partial one.
    paths_[kCjk].clear();
    paths_[kCjkBold].clear();
    synthesizeCjkBold_ = false;
    FindFonts();
    if (std::equal(std::begin(paths_), std::end(paths_), std::begin(before))) return;
    // Entries that hold null for a failed open are erased too, so those faces and sizes get
    // another try.
    for (auto it = open_.begin(); it != open_.end();) {
        if (TTF_Font* font = it->second) TTF_CloseFont(font);
        it = open_.erase(it);
    }
    ++generation_;
}

// Returns a font the library owns, or null; callers must not close it.
TTF_Font* FontLibrary::Open(Face face, int pixelSize) {
    if (!ttfStarted_ || paths_[face].empty()) return nullptr;
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(paths_[face].c_str(), pixelSize, 0);
    if (!font) {
        platform::Log::Debug("UI: cannot open font " + paths_[face] + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (face == kCjkBold && synthesizeCjkBold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failure is stored as null as well, so a broken file is tried and logged once per face and
    // size, not for every character.
    open_[key] = font;
    return font;
}

// Falls back to the Latin font even when no face has the glyph, so a result that is not null does
// not prove the glyph exists. ASCII never goes to the CJK face.
TTF_Font* FontLibrary::FontFor(char32_t codepoint, const TextRequest& request) {
    const int size = std::max(1, request.pixelSize);
    TTF_Font* latin = Open(request.bold ? kLatinBold : kLatin, size);
    if (latin && TTF_GlyphIsProvided32(latin, codepoint)) return latin;
    if (hasCjkFont() && codepoint > 0x7F) {
        TTF_Font* cjk = Open(request.bold ? kCjkBold : kCjk, size);
        if (cjk && TTF_GlyphIsProvided32(cjk, codepoint)) return cjk;
    }
    return latin;
}

// Neighbouring code points with the same font join one run, so Latin text with one CJK word in the
// middle gives three runs. Code points for which no font opens are dropped.
std::vector<FontLibrary::Run> FontLibrary::Runs(const std::u32string& text,
                                                const TextRequest& request) {
    std::vector<Run> runs;
    for (char32_t cp : text) {
        TTF_Font* font = FontFor(cp, request);
        if (!font) continue;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}, 0});
        Append(runs.back().utf8, cp);
    }
    // Widths are taken once the runs are complete, so each is measured as a whole string; a run
    // that cannot be measured keeps width 0.
    for (Run& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, r.utf8.c_str(), &w, &h) == 0) r.width = w;
    }
    return runs;
}

int FontLibrary::Width(const std::u32string& text, const TextRequest& request) {
    int w = 0;
    for (const Run& r : Runs(text, request)) w += r.width;
    return w;
}

// Fills lines greedily, token by token, and always returns at least one line. A wrapWidth of 0 or
// less leaves only the text's own line breaks. With a limit of 100, a word of 60, a blank of 5 and
// a word of 50 make 115, so the second word starts a new line and the blank before it is trimmed.
std::vector<std::u32string> FontLibrary::WrapLines(const std::u32string& text,
                                                   const TextRequest& request) {
    std::vector<std::u32string> lines(1);
    int lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, so leading blanks go
    auto newLine = [&](bool byWrap) {
        TrimBlanks(lines.back());
        lines.emplace_back();
        lineWidth = 0;
        wrapped = byWrap;
    };
    const int limit = request.wrapWidth;
    for (const std::u32string& token : Tokens(text)) {
        if (token == U"\n") {
            newLine(false);
            continue;
        }
        const int w = Width(token, request);
        if (IsBlank(token.front())) {
            // Blanks are dropped only at the start of a line made by wrapping; after a line break
            // in the text they stay as indentation. A blank never causes a wrap itself.
            if (!(wrapped && lines.back().empty())) {
                lines.back() += token;
                lineWidth += w;
            }
            continue;
        }
        // Tested without trailing blanks, so a line holding nothing but indentation is not closed
        // as an empty line before a long word.
        std::u32string trimmed = lines.back();
        TrimBlanks(trimmed);
        if (limit > 0 && lineWidth + w > limit && !trimmed.empty()) newLine(true);
        if (limit > 0 && w > limit) {
            for (char32_t cp : token) {  // a word longer than a line breaks between letters
                const int cw = Width(std::u32string(1, cp), request);
                // A letter wider than the limit is still placed when the line is empty, so each
                // letter lands somewhere.
                if (lineWidth + cw > limit && !lines.back().empty()) newLine(true);
                lines.back().push_back(cp);
                lineWidth += cw;
            }
            continue;
        }
        lines.back() += token;
        lineWidth += w;
    }
    TrimBlanks(lines.back());
    return lines;
}

// The primary Latin font sets the least height, so an empty line still takes up space, and a
// taller CJK run raises it. SDL_ttf gives descent as a negative number, hence the sign change.
FontLibrary::Line FontLibrary::MakeLine(const std::u32string& text, const TextRequest& request) {
    Line line;
    line.runs = Runs(text, request);
    TTF_Font* primary = Open(request.bold ? kLatinBold : kLatin, std::max(1, request.pixelSize));
    line.ascent = primary ? TTF_FontAscent(primary) : 0;
    line.descent = primary ? -TTF_FontDescent(primary) : 0;
    int skip = primary ? TTF_FontLineSkip(primary) : 0;
    for (const Run& r : line.runs) {
        line.width += r.width;
        line.ascent = std::max(line.ascent, TTF_FontAscent(r.font));
        line.descent = std::max(line.descent, -TTF_FontDescent(r.font));
    }
    // Keeps lines from overlapping at a spacing of 1: a skip of 28 with ascent 24 and descent 8
    // becomes 32, and a lineSpacing of 1.25 makes that 40.
    skip = std::max(skip, line.ascent + line.descent);
    line.advance = static_cast<int>(std::lround(static_cast<float>(skip) * request.lineSpacing));
    return line;
}

std::u32string FontLibrary::FitWidth(std::u32string line, const TextRequest& request) {
    for (int width = Width(line, request); width > kMaxSide; width = Width(line, request)) {
        const size_t keep =
            line.size() * static_cast<size_t>(kMaxSide) / static_cast<size_t>(width);
        line.resize(std::min(keep, line.size() - 1));
    }
    return line;
}

std::vector<FontLibrary::Line> FontLibrary::Layout(const TextRequest& request) {
    std::vector<Line> lines;
    if (!hasFont() || request.text.empty()) return lines;
    // What one label draws is bounded: a long text costs a bitmap of at most kMaxSide squared,
    // whatever its length; the rest of it is not drawn.
    std::u32string text = Decode(request.text);
    if (text.size() > kMaxCodePoints) text.resize(kMaxCodePoints);
    int height = 0;
    for (const std::u32string& wrapped : WrapLines(text, request)) {
        lines.push_back(MakeLine(FitWidth(wrapped, request), request));
        height += lines.back().advance;
        if (height >= kMaxSide) break;
    }
    return lines;
}

// The last line counts its ascent and descent, not its advance, so no spacing hangs below the
// text: two lines with advance 40, ascent 24 and descent 8 are 40 + 32 = 72 high.
Vec2 FontLibrary::SizeOf(const std::vector<Line>& lines) {
    int width = 0, height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i].width);
        height += i + 1 < lines.size() ? lines[i].advance : lines[i].ascent + lines[i].descent;
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 FontLibrary::Measure(const TextRequest& request) {
    return SizeOf(Layout(request));
}

// Ignores wrapWidth and measures tokens just as WrapLines does, so a wrap width of at least this
// value never splits a word between letters. Each ideograph counts as a word.
int FontLibrary::WidestWord(const TextRequest& request) {
    if (!hasFont()) return 0;
    std::u32string text = Decode(request.text);
    if (text.size() > kMaxCodePoints) text.resize(kMaxCodePoints);
    int widest = 0;
    for (const std::u32string& token : Tokens(text))
        if (token != U"\n" && !IsBlank(token.front()))
            widest = std::max(widest, Width(token, request));
    return widest;
}

// Lists a missing code point each time it occurs, in text order. Line breaks and tabs are skipped
// because Tokens handles them before any glyph is looked up.
std::u32string FontLibrary::MissingGlyphs(const std::string& text) {
    std::u32string missing;
    TextRequest probe;
    for (char32_t cp : Decode(text)) {
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        TTF_Font* font = FontFor(cp, probe);
        // The glyph is checked again because FontFor may return the Latin font merely as a last
        // resort.
        if (!font || !TTF_GlyphIsProvided32(font, cp)) missing.push_back(cp);
    }
    return missing;
}

namespace {

// Lays the coverage of a white glyph run over the bitmap at (x, y).
void Blit(SDL_Surface* run, TextBitmap& out, int x, int y) {
    SDL_Surface* argb = run->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? run
                            : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= out.height) continue;
        // The pitch is in bytes and may exceed the row's pixels, so the row is found through a
        // byte pointer.
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(row) * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= out.width) continue;
            const uint32_t sa = src[col] >> 24;
            if (sa == 0) continue;
            uint32_t& dst = out.rgba[static_cast<size_t>(ty) * static_cast<size_t>(out.width) +
                                     static_cast<size_t>(tx)];
            const uint32_t da = dst & 0xFF;
            // Runs may overlap, so coverage is combined instead of overwritten: 128 over 128 gives
            // 128 + 128 * 127 / 255 = 191, and the sum never passes 255. ARGB8888 has its alpha in
            // the top byte, the output in the lowest.
            const uint32_t a = sa + da * (255 - sa) / 255;
            dst = 0xFFFFFF00u | a;
        }
    }
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the run itself belongs to the caller.
    if (argb != run) SDL_FreeSurface(argb);
}

}  // namespace

// Returns false when there is nothing to draw, with the pixels in out left untouched.
bool FontLibrary::Render(const TextRequest& request, TextBitmap& out) {
    const std::vector<Line> lines = Layout(request);
    const Vec2 size = SizeOf(lines);
    out.width = static_cast<int>(size.x);
    out.height = static_cast<int>(size.y);
    if (out.width <= 0 || out.height <= 0) return false;
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0xFFFFFF00u);
    const SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const Line& line : lines) {
        // The free space is shared out by align: with 100 pixels to spare, 0 starts the line at 0,
        // 0.5 at 50 and 1 at 100.
        int x = static_cast<int>(
            std::lround(static_cast<float>(out.width - line.width) * request.align));
        // Runs of different fonts stand on one baseline: in a line of ascent 24, a font of ascent
        // 20 is drawn 4 pixels lower.
        const int baseline = top + line.ascent;
        for (const Run& run : line.runs) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white)) {
                Blit(s, out, x, baseline - TTF_FontAscent(run.font));
                SDL_FreeSurface(s);
            }
            // Moves on even when a run could not be rendered, so the runs after it keep their
            // measured places.
            x += run.width;
        }
        top += line.advance;
    }
    return true;
}

}  // namespace engine
