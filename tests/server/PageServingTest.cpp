// The game's page and the game server together, through the real server: CORS for the one
// origin given with --allow-origin, and the page's own files with --static, where nothing
// outside the folder is ever served.
#include <sys/stat.h>

#include <filesystem>

#include "ServerTestSupport.h"

namespace {

using namespace servertest;

// The origin as a browser writes it, in lower case and with no trailing slash. The tests send it
// in this form and expect it back unchanged, even when the option was typed differently.
constexpr const char* kPageOrigin = "http://127.0.0.1:8080";

// Builds the headers a browser puts on the OPTIONS request it sends ahead of a cross-origin call.
// An empty headers argument still sends that header, with an empty value.
httplib::Headers Preflight(const std::string& origin, const std::string& method,
                           const std::string& headers) {
    return {{"Origin", origin},
            {"Access-Control-Request-Method", method},
            {"Access-Control-Request-Headers", headers}};
}

// The short timeouts turn a server that hangs into an empty result, which an ASSERT_TRUE on the
// answer then reports.
httplib::Client ClientOf(const ServerProcess& server) {
    httplib::Client c(server.url());
    c.set_connection_timeout(2);
    c.set_read_timeout(3);
    return c;
}

TEST(CrossOrigin, OnlyTheAllowedOriginsPreflightsPassAndEveryAnswerNamesIt) {
    TempDir tmp;
    // Given in capitals with a slash, as a hand may type it.
    ServerProcess server(tmp / "s.db", {"--allow-origin", "HTTP://127.0.0.1:8080/"});
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client c = ClientOf(server);

    // The header names are sent in another case and order than the answer gives them, and the
    // answer lists GET though only POST was asked for: it states the server's own lists and does
    // not echo the request.
    auto ok = c.Options("/api/players/login",
                        Preflight(kPageOrigin, "POST", "content-type, Authorization"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 204);
    EXPECT_EQ(ok->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
    EXPECT_EQ(ok->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
    EXPECT_EQ(ok->get_header_value("Access-Control-Allow-Headers"), "Authorization, Content-Type");
    // Without this header a browser keeps answers to requests made with cookies from the page.
    EXPECT_FALSE(ok->has_header("Access-Control-Allow-Credentials"));

    const std::tuple<const char*, const char*, const char*> refused[] = {
        {"http://127.0.0.1:9999", "POST", "content-type"},      // another port is another origin
        {"https://127.0.0.1:8080", "POST", "content-type"},     // another scheme
        {"null", "POST", "content-type"},                       // a file or sandboxed page
        {kPageOrigin, "DELETE", ""},                            // a method the game never sends
        {kPageOrigin, "POST", "content-type, x-forwarded-for"}  // a header it never sends
    };
    for (const auto& [origin, method, headers] : refused) {
        auto res = c.Options("/api/players/login", Preflight(origin, method, headers));
        ASSERT_TRUE(res) << origin;
        EXPECT_EQ(res->status, 403) << origin << " " << method << " " << headers;
        EXPECT_FALSE(res->has_header("Access-Control-Allow-Methods")) << origin;
        // The rows with the page's own origin fail for their method or header, so their answer may
        // still name that origin. The std::string makes this a comparison of text; two const char*
        // would compare addresses.
        if (std::string(origin) != kPageOrigin) {
            EXPECT_NE(res->get_header_value("Access-Control-Allow-Origin"), origin);
        }
    }

    // The answers themselves, a login and a refusal alike, are readable by the page.
    auto login = c.Post("/api/players/login", {{"Origin", kPageOrigin}},
                        LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    EXPECT_EQ(login->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
    // No Authorization header goes with this, hence the 401. The refusal must name the origin too,
    // or the browser would hide its status from the page's script.
    auto refusal = c.Post("/api/players/getPlayerData", {{"Origin", kPageOrigin}}, "", kForm);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 401);
    EXPECT_EQ(refusal->get_header_value("Access-Control-Allow-Origin"), kPageOrigin);
}

TEST(CrossOrigin, WithoutTheOptionNoPageOfAnotherOriginMayReadAnAnswer) {
    TempDir tmp;
    ServerProcess server(tmp / "s.db");
    ASSERT_FALSE(server.url().empty()) << server.output();
    // The request is still answered with 200, since it is the browser that enforces the rule: the
    // missing header is what keeps the answer from the page.
    auto res = ClientOf(server).Get("/api/getAdConfig", {{"Origin", kPageOrigin}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
}

// A page folder with a file, a sub-folder, a link that stays inside and two that lead out.
struct PageFolder {
    // Declared before page, whose initializer uses it. The secret lies here, beside the page
    // folder, so one step up from the page reaches it.
    TempDir tmp;
    std::filesystem::path page = tmp / "page";
    PageFolder() {
        std::filesystem::create_directories(page / "sub");
        Write(page / "index.html", "<!doctype html>page");
        // The length is given because the text begins with a NUL: without it the string would end
        // there and the file would be empty.
        Write(page / "hilldash.wasm", std::string("\0asm\1\0\0\0", 8));
        Write(page / "sub" / "index.html", "sub page");
        Write(tmp / "secret.txt", "secret");
        std::filesystem::create_symlink(page / "index.html", page / "inside.html");
        std::filesystem::create_symlink(tmp / "secret.txt", page / "outside.txt");
        // This link leads to the parent folder, so /up/secret.txt names the secret with no dots in
        // the path.
        std::filesystem::create_directory_symlink(tmp.path(), page / "up");
        // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a
        // server that opened it like a plain file would hang.
        mkfifo((page / "fifo.js").c_str(), 0600);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // server starts. Binary mode keeps the bytes unchanged.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST(StaticFiles, ServesThePageWithItsTypesAndNothingOutsideItsFolder) {
    // Declared before the server, so it is destroyed after it and the folder outlasts the process
    // that serves it.
    PageFolder folder;
    ServerProcess server(folder.tmp / "s.db", {"--static", folder.page.string()});
    ASSERT_FALSE(server.url().empty()) << server.output();
    httplib::Client c = ClientOf(server);

    struct Served {
        const char* path;
        const char* body;
        const char* type;
    };
    const Served served[] = {
        {"/", "<!doctype html>page", "text/html; charset=utf-8"},
        {"/index.html?headless&bot", "<!doctype html>page", "text/html; charset=utf-8"},
        {"/sub/", "sub page", "text/html; charset=utf-8"},
        {"/sub", "sub page", "text/html; charset=utf-8"},
        {"/inside.html", "<!doctype html>page", "text/html; charset=utf-8"},
    };
    for (const Served& s : served) {
        auto res = c.Get(s.path);
        ASSERT_TRUE(res) << s.path;
        EXPECT_EQ(res->status, 200) << s.path;
        EXPECT_EQ(res->body, s.body) << s.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), s.type) << s.path;
    }
    // Browsers compile WebAssembly while it streams in only when it comes with this type. The size
    // of 8 shows that the NUL bytes arrive as well.
    auto wasm = c.Get("/hilldash.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->body.size(), 8u);

    // Raw requests: a well-behaved client would tidy these paths before sending them.
    const std::pair<const char*, int> refused[] = {
        {"/../secret.txt", 400},     {"/sub/../../secret.txt", 400},
        {"/%2e%2e/secret.txt", 400}, {"/sub%2f..%2f..%2fsecret.txt", 400},
        {"/..%5csecret.txt", 400},   {"/index.html%00.png", 400},
        {"/outside.txt", 404},       {"/up/secret.txt", 404},
        {"/fifo.js", 404},           {"/missing.js", 404},
    };
    // Paths that climb with dots, encoded or not, or that hold an encoded NUL get 400; well-formed
    // paths that lead to no servable file, such as links out of the folder, get 404.
    for (const auto& [path, status] : refused) {
        RawConnection raw(PortOf(server.url()));
        ASSERT_TRUE(raw.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\n" +
                             "Connection: close\r\n\r\n"));
        const std::string answer = raw.Receive(3);
        // "HTTP/1.1 " is 9 characters and the status 3, so the first 12 hold both.
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(status)) << path;
        // Several of these paths contain the word themselves, so this also fails if the answer
        // repeats the path.
        EXPECT_EQ(answer.find("secret"), std::string::npos) << path << ":\n" << answer;
    }

    // The endpoints keep their paths beside the files.
    auto login = c.Post("/api/players/login", LoginForm("1001", "Facebook"), kForm);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    auto health = c.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, "ok\n");
}

}  // namespace
