#include "EraseArguments.h"

#include "stores/SiteDomain.h"

#include <QCoreApplication>

#include <QRegularExpression>

#include <iterator>

namespace {

using Target = CEraseRequest::Target;

struct CVerb {
    const char* name;
    Target target;
    const char* argument; // what must follow it; null for nothing
};

constexpr CVerb VERBS[] = {
    {"all", Target::All, nullptr},
    {"site", Target::Site, "HOST"},
    {"older-than", Target::OlderThan, "DAYS"},
    {"since", Target::Since, "DATE"},
};

const CVerb* FindVerb(const QString& name) {
    for (const CVerb& verb : VERBS)
        if (name.compare(QLatin1String(verb.name), Qt::CaseInsensitive) == 0)
            return &verb;
    return nullptr;
}

// The argument typed right after the verb; empty when there is none. The
// parser keeps no positions, so the command line is walked again: a value of
// another option is skipped, and nothing after "--" is an option.
QString ArgumentAfterVerb(const QStringList& arguments) {
    const QStringList takesValue{QStringLiteral("--export"), QStringLiteral("--output"),
                                 QStringLiteral("-o")};
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--erase"))
            return arguments.value(i + 2);
        if (argument.startsWith(QLatin1String("--erase=")))
            return arguments.value(i + 1);
        if (takesValue.contains(argument))
            ++i;
    }
    return {};
}

// Why HOST names no site, and what to name instead; empty when it names one.
// A single name such as an intranet's is checked against the profile later.
QString NotASite(const CSiteRule& site, const QString& host) {
    switch (site.kind) {
    case CSiteRule::Kind::Site:
    case CSiteRule::Kind::LocalName:
        break;
    case CSiteRule::Kind::PublicSuffix:
        return QCoreApplication::translate("CommandLine",
                                           "'%1' is a public suffix that many sites share, not a "
                                           "site: name one site under it, such as example.%2")
            .arg(host, QString::fromStdString(site.name));
    case CSiteRule::Kind::NotAnAddress:
        return QCoreApplication::translate("CommandLine",
                                           "'%1' is not a whole IP address: name a site, or a "
                                           "whole address such as 127.0.0.1")
            .arg(host);
    case CSiteRule::Kind::InvalidName:
        return QCoreApplication::translate(
                   "CommandLine", "HOST must be a host name such as www.example.com, not '%1'")
            .arg(host);
    }
    return {};
}

bool ReadDays(const QString& text, long long& days) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return false;
    days = text.toLongLong();
    return days <= MAX_ERASE_DAYS;
}

bool ReadDate(const QString& text, QDate& date) {
    static const QRegularExpression isoDay(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!isoDay.match(text).hasMatch())
        return false;
    date = QDate::fromString(text, Qt::ISODate);
    return date.isValid();
}

// What the verb's argument means; an error when it cannot mean that.
QString ReadArgument(const QString& argument, CEraseRequest& request) {
    switch (request.target) {
    case Target::Site: {
        // The files hold hosts in ASCII: "bücher.example" is "xn--bcher-kva.example".
        const CSiteRule site = SiteOfHost(argument.toStdString());
        request.host = QString::fromStdString(site.name);
        return NotASite(site, argument);
    }
    case Target::OlderThan:
        if (!ReadDays(argument, request.days))
            return QCoreApplication::translate("CommandLine",
                                               "DAYS must be a whole number from 0 to %1, not '%2'")
                .arg(MAX_ERASE_DAYS)
                .arg(argument);
        break;
    case Target::Since:
        if (!ReadDate(argument, request.date))
            return QCoreApplication::translate("CommandLine",
                                               "DATE must be a day written YYYY-MM-DD, not '%1'")
                .arg(argument);
        break;
    case Target::All:
        break;
    }
    return {};
}

} // namespace

CEraseArguments ParseEraseArguments(const QStringList& arguments, const QString& verbText,
                                    const QStringList& positional) {
    CEraseArguments parsed;
    // 1. The verb.
    const CVerb* const verb = FindVerb(verbText);
    if (!verb) {
        parsed.error = QCoreApplication::translate(
                           "CommandLine",
                           "unknown erase '%1' (use all, site HOST, older-than DAYS or since DATE)")
                           .arg(verbText);
        return parsed;
    }
    parsed.request.target = verb->target;
    QStringList files = positional;
    // 2. Its argument, typed right after it: FILE is never taken for it.
    if (verb->argument) {
        const QString argument = ArgumentAfterVerb(arguments);
        if (files.isEmpty() || argument.isEmpty() || files.front() != argument) {
            parsed.error =
                QCoreApplication::translate("CommandLine", "--erase %1 needs %2 right after it")
                    .arg(QLatin1String(verb->name), QLatin1String(verb->argument));
            return parsed;
        }
        parsed.error = ReadArgument(files.takeFirst(), parsed.request);
        if (!parsed.error.isEmpty())
            return parsed;
    }
    // 3. FILE.
    if (files.size() > 1)
        parsed.error = QCoreApplication::translate("CommandLine", "only one FILE may be given");
    parsed.file = files.value(0);
    return parsed;
}
