#include "platform/HttpGet.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A port whose connections the kernel accepts and nobody ever answers.
int SilentPort(int& listener) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 8);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A program that starts a check, runs its event loop briefly and ends as the
// program does: the check's 30 s must not hold up its exit.
[[noreturn]] void RunProgramThatChecks(int port) {
    {
        int argc = 1;
        char name[] = "checker";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        platform::CHttpGet get;
        platform::CHttpRequest request;
        request.host = "127.0.0.1";
        request.port = port;
        request.path = "/product_versions.xml";
        request.timeoutMs = 30000;
        get.Start(request, [](const std::string&) { std::_Exit(3); });
        QTimer::singleShot(300, &app, &QCoreApplication::quit);
        app.exec();
    }
    std::exit(0); // exit handlers and static destructors run, as after main
}

TEST(HttpGetTest, ExitDoesNotWaitForACheckUnderWay) {
    int listener = -1;
    const int port = SilentPort(listener);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
        RunProgramThatChecks(port);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(listener);
    ASSERT_EQ(ended, child) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

} // namespace
