// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: see commandline.h.
#include "commandline.h"

#include "platform/qt/displayprobe.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace app {
namespace {

// The name every error message starts with, fixed here rather than taken from argv[0], so the
// messages read the same however the program was started.
const QString Me = QStringLiteral("zigun");

void print(std::FILE *stream, const QString &text)
{
    // The text is written in the locale's 8-bit encoding and flushed at once, so the message is
    // out before handleCommandLine returns its status.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString text(std::u16string_view s)
{
    // A u16string_view need not end in a null, so the length is passed explicitly.
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

QString helpText(const ProgramText &program)
{
    return text(program.name) + u' ' + text(program.versionText) + text(uR"( — игра для первых уроков за компьютером: ученик ведёт указатель
мышки по узкой светло-жёлтой дорожке на синем поле от одного красного
кружка к другому и учится двигать мышку аккуратно и точно. Часов и очков
нет; коснулся синего поля — игра начинается сначала.

Запуск: zigun [ПАРАМЕТР]

Без параметров открывается окно игры. Других параметров и аргументов,
кроме этих, программа не принимает:
  -h, --help     показать эту справку и выйти
  -v, --version  показать название и версию программы и выйти
)");
}

// The argument that gave an option a value, as «--help=1».
QString valuedOption(const QStringList &arguments)
{
    // Skips argv[0] and stops at «--», after which nothing is an option; for «zigun -v --help=1»
    // the result is «--help=1», and the part before «=» names «--help».
    for (const QString &argument : arguments.sliced(1)) {
        if (argument == u"--")
            break;
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return argument;
    }
    // With no such argument, the first argument is used, or an empty string when there is none.
    return arguments.value(1);
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv, const ProgramText &program)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("show this help"));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     QStringLiteral("show the version"));
    parser.addOption(help);
    parser.addOption(version);
    // parse() only reports, neither printing nor exiting as process() does, so each refusal below
    // gets its own message and status 2.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // Every name is known, so an option was given a value it does not take.
            const QString given = valuedOption(arguments);
            print(stderr, u"%1: параметр «%2» не принимает значения: «%3»; параметры программы: %1 --help\n"_s
                                  .arg(Me, given.section(u'=', 0, 0), given));
            return 2;
        }
        // Qt gives names without dashes: a one-letter name gets one dash back, a longer one two,
        // so «-x» and «--foo» are quoted as typed.
        const QString option = (unknown.constFirst().size() == 1 ? u"-"_s : u"--"_s) + unknown.constFirst();
        print(stderr, u"%1: неизвестный параметр «%2»; параметры программы: %1 --help\n"_s.arg(Me, option));
        return 2;
    }
    // One option at most, and nothing after it: «zigun --version extra» is
    // as wrong as «zigun extra».
    const QStringList positional = parser.positionalArguments();
    // A second known option is no positional argument, so the count catches it: for «zigun -h -v»
    // arguments has three entries and «-v» is named.
    if (!positional.isEmpty() || arguments.size() > 2) {
        const QString extra = positional.isEmpty() ? arguments.at(2) : positional.constFirst();
        print(stderr, u"%1: лишний аргумент «%2»: программа не принимает аргументов; параметры: %1 --help\n"_s
                              .arg(Me, extra));
        return 2;
    }
    // A combined «-hv» passes the count yet sets both options; help is tested first and wins.
    if (parser.isSet(help)) {
        print(stdout, helpText(program));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, text(program.name) + u' ' + text(program.versionText) + u'\n');
        return 0;
    }

    if (const std::optional<QString> problem = qt::displayProblem()) {
        print(stderr, u"%1: нет экрана для окна игры: %2; запустите игру в графическом сеансе\n"_s.arg(Me, *problem));
        return 1;
    }
    return std::nullopt;
}

} // namespace app
