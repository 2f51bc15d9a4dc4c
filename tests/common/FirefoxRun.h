#pragma once

// Debian's firefox-esr, run by the tests on profiles of their own: pages
// served on loopback, quiet settings, and a process ended only by its id.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

constexpr char FIREFOX[] = "firefox-esr";
constexpr auto FIREFOX_START = std::chrono::seconds(120);
// The files Firefox writes are read whole at each look: not too often.
constexpr auto LOOK_INTERVAL = std::chrono::milliseconds(250);

bool FirefoxInstalled();

// The profile's lock link is there: Firefox has opened the profile. A
// Firefox that quits by itself leaves it; one ended by a signal does not.
bool HoldsProfile(const std::string& profile);

// Writes the profile's user.js: quiet, private settings (no updates, no
// crash restore that would visit erased pages again), then more, each
// "\"name\", value", which may override them.
void WriteUserPrefs(const std::string& profile, const std::vector<std::string>& more = {});
// Preferences that make the test's server at port Firefox's proxy for every
// site, so that no name needs resolving, and keep Firefox from reaching out
// by itself; more are added after them.
std::vector<std::string> ProxyPrefs(int port, std::vector<std::string> more = {});

struct CPageRequest {
    std::string method;
    std::string target; // as the request line has it: "/page", or "http://host/page" to a proxy
    std::string cookie; // the Cookie header's value
};

struct CPageAnswer {
    int status = 200;
    std::string type = "text/html";
    std::string headers; // more header lines, each ending in "\r\n"
    std::string body;
};

// Answers Firefox on a port of loopback, each connection on a thread of its
// own, as a web server or as its HTTP proxy; pages makes each answer.
class CPageServer {
public:
    using Pages = std::function<CPageAnswer(const CPageRequest&)>;

    explicit CPageServer(Pages pages);
    ~CPageServer();
    CPageServer(const CPageServer&) = delete;
    CPageServer& operator=(const CPageServer&) = delete;

    int Port() const { return m_port; }
    // The address of a page of this server.
    std::string Url(const std::string& page) const;
    // Every request so far, in the order they came.
    std::vector<CPageRequest> Requests();

private:
    void Serve();
    void Answer(int client);

    int m_socket = -1;
    int m_port = 0;
    Pages m_pages;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_clients; // the serving thread's own
    std::mutex m_mutex;
    std::vector<CPageRequest> m_requests;
};

// firefox-esr, started by the test on a profile of its own, ended by its id.
class CTestFirefox {
public:
    // With marionette, it listens for Quit on the port its prefs give
    // (WriteUserPrefs: a free one, named in the profile).
    CTestFirefox(const std::string& profile, const std::string& home,
                 const std::vector<std::string>& urls, bool marionette = false);
    ~CTestFirefox();
    CTestFirefox(const CTestFirefox&) = delete;
    CTestFirefox& operator=(const CTestFirefox&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running();
    // How it ended, once it has: "exit N" or "signal N".
    std::string Ending();
    // Asks it to quit as its menu does, writing its session at the end;
    // false with why when it was not asked or has not quit.
    bool Quit(std::string& why);

private:
    std::string m_profile;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};
