/*
 * Walks a parsed session from the top down and stops at the first value of the wrong type, whose
 * path becomes the reason. The methods for sessions, windows, tabs and the like list the keys to
 * look at; ListOf and ObjectAt test the type and descend through a member pointer. A key that is
 * absent passes, and one that is not listed is not looked at.
 */
#include "SessionShape.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// The form of one session, checked as the eraser walks it.
class CFormCheck {
public:
    using Check = bool (CFormCheck::*)(const QJsonObject&, const std::string&);

    // at is the path so far: empty at the top, otherwise ending in a '.', so that a key can be
    // appended as it is. The kept sessions inside a session come back through this same method.
    bool Session(const QJsonObject& session, const std::string& at) {
        return ListOf(session, "windows", at, &CFormCheck::Window) &&
               ListOf(session, "_closedWindows", at, &CFormCheck::Window) &&
               ListOf(session, "savedGroups", at, &CFormCheck::Group) &&
               ListOf(session, "cookies", at, nullptr) &&
               ObjectAt(session, "lastSessionState", at, &CFormCheck::Session) &&
               ObjectAt(session, "deferredInitialState", at, &CFormCheck::Session) &&
               ObjectAt(session, "global", at, &CFormCheck::Global);
    }

    const std::string& Why() const { return m_why; }

private:
    bool Window(const QJsonObject& window, const std::string& at) {
        return ListOf(window, "tabs", at, &CFormCheck::Tab) &&
               ListOf(window, "_closedTabs", at, &CFormCheck::ClosedTab) &&
               ListOf(window, "closedGroups", at, &CFormCheck::Group) &&
               ListOf(window, "groups", at, &CFormCheck::Group) &&
               ListOf(window, "cookies", at, nullptr) && Text(window, "title", at) &&
               WholeNumber(window, "selected", at) &&
               WholeNumber(window, "_lastClosedTabGroupCount", at);
    }

    bool Tab(const QJsonObject& tab, const std::string& at) {
        return ListOf(tab, "entries", at, &CFormCheck::Entry) && WholeNumber(tab, "index", at) &&
               WholeNumber(tab, "requestedIndex", at) && ObjectAt(tab, "storage", at, nullptr);
    }

    bool ClosedTab(const QJsonObject& closed, const std::string& at) {
        // The tab proper sits under "state", so a path reads
        // "windows[0]._closedTabs[2].state.index".
        return ObjectAt(closed, "state", at, &CFormCheck::Tab);
    }

    bool Entry(const QJsonObject& entry, const std::string& at) {
        // Frames have the form of entries, hence the call back into this check at each depth of
        // "children".
        return Text(entry, "url", at) && ListOf(entry, "children", at, &CFormCheck::Entry);
    }

    bool Group(const QJsonObject& group, const std::string& at) {
        return ListOf(group, "tabs", at, &CFormCheck::ClosedTab) &&
               ListOf(group, "splitViews", at, nullptr);
    }

    // Extensions' values: texts by name (SessionStore's setCustomGlobalValue).
    bool Global(const QJsonObject& global, const std::string& at) {
        for (auto it = global.begin(); it != global.end(); ++it)
            if (!it.value().isString())
                return Wrong(at + it.key().toStdString(), "a text");
        return true;
    }

    // With a null each, the items need only be objects and their fields go unchecked. An empty
    // list passes.
    bool ListOf(const QJsonObject& holder, const char* key, const std::string& at, Check each) {
        if (!holder.contains(key))
            return true;
        const std::string path = at + key;
        const QJsonValue value = holder.value(key);
        if (!value.isArray())
            return Wrong(path, "a list");
        const QJsonArray items = value.toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            if (!items[i].isObject())
                return Wrong(item, "an object");
            // The deeper check has already stored its more exact path, so the failure is passed up
            // without another call to Wrong.
            if (each && !(this->*each)(items[i].toObject(), item + "."))
                return false;
        }
        return true;
    }

    bool ObjectAt(const QJsonObject& holder, const char* key, const std::string& at, Check each) {
        if (!holder.contains(key))
            return true;
        const QJsonValue value = holder.value(key);
        if (!value.isObject())
            return Wrong(at + key, "an object");
        return !each || (this->*each)(value.toObject(), at + key + ".");
    }

    bool Text(const QJsonObject& holder, const char* key, const std::string& at) {
        // Wrong returns false, so as the last operand it both records the reason and fails the
        // check.
        return !holder.contains(key) || holder.value(key).isString() || Wrong(at + key, "a text");
    }

    // As the eraser reads it with toInt: a whole number within int.
    bool WholeNumber(const QJsonObject& holder, const char* key, const std::string& at) {
        if (!holder.contains(key))
            return true;
        const QJsonValue value = holder.value(key);
        const double number = value.toDouble();
        const bool whole = value.isDouble() && std::floor(number) == number &&
                           number >= std::numeric_limits<int>::min() &&
                           number <= std::numeric_limits<int>::max();
        return whole || Wrong(at + key, "a whole number");
    }

    // Returns false so that a caller can fail and give its reason in one expression.
    bool Wrong(const std::string& path, const char* what) {
        m_why = path + " is not " + what;
        return false;
    }

    // Set once at most in a walk, since the first failure ends it.
    std::string m_why;
};

} // namespace

bool IsSessionOfKnownForm(const QJsonObject& session, std::string& why) {
    CFormCheck check;
    if (check.Session(session, ""))
        return true;
    // why is written only on failure; for a session that passes, the caller's text stays as it
    // was.
    why = check.Why();
    return false;
}
