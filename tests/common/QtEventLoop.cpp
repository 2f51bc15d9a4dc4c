/*
 * Gives GoogleTest programs a QCoreApplication: the registered environment builds it in SetUp and
 * destroys it in TearDown. Pump then drives its event loop by polling through WaitUntil, one
 * millisecond apart.
 */
#include "QtEventLoop.h"

#include "StandIn.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CQtEnvironment : public ::testing::Environment {
public:
    explicit CQtEnvironment(const char* name) : m_name(name) {}
    void SetUp() override {
        // QCoreApplication keeps referring to argc and argv, so both are members that outlive
        // m_app; the second entry stays null as the terminator.
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

} // namespace

void UseQtEventLoop(const char* programName) {
    // gtest owns the environment.
    ::testing::AddGlobalTestEnvironment(new CQtEnvironment(programName));
}

bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return done();
        },
        timeout, std::chrono::milliseconds(1));
}
