// The validate tools of the Thesaurus, Hyphenation and AutoText Tools menus from the
// command line: the window's report streamed to standard output, exit status 1 when it
// finds issues (for a resource's own CI); and the Fix invalid spaces of the last two.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "cli/cli_command.h"
#include "cli/console_ui.h"
#include "cli/stopwatch.h"
#include "core/app/workbench.h"
#include "core/dictionary/dictionary_files.h"
#include "core/autocorrect/autocorrect_list.h"
#include "core/autocorrect/autotext_files.h"
#include "core/autocorrect/autotext_tools.h"
#include "core/hyphenation/hyphenation_files.h"
#include "core/hyphenation/hyphenation_spaces.h"
#include "core/hyphenation/hyphenation_validate.h"
#include "core/shell/text_codec.h"
#include "core/shell/validate_report.h"
#include "core/thesaurus/thesaurus_files.h"
#include "core/thesaurus/thesaurus_validate.h"

namespace lexaloom::cli {

namespace {

// The report goes to standard output as the run writes it.
class ConsoleValidateHost final : public ValidateHost {
public:
    ConsoleValidateHost(QTextStream &out, Ui &ui)
        : m_report(out)
        , m_ui(ui)
    {
    }
    Ui &taskUi() override { return m_ui; }
    void refresh(const ValidateDisplay &display) override { m_report.write(display.report); }

private:
    GrowingReportEcho m_report;
    Ui &m_ui;
};

// A validate run after its inputs are loaded: the report, the issue count, the status.
template <typename Session>
int report(Session &session, ConsoleValidateHost &host, QTextStream &out, QTextStream &err, const QString &subject,
           ConsoleUi &ui)
{
    host.refresh(session.display());
    const Stopwatch watch;
    const ValidateOutcome outcome = session.process();
    out << session.report().issuesText() << '\n' << "ms: " << watch.text() << '\n';
    out.flush();
    // Nobody presses Escape here: a run that stops could not hold its report.
    if (outcome == ValidateOutcome::Aborted)
        return CliFailure(err, subject, ui.reason());
    return outcome == ValidateOutcome::NoIssues ? exitOk : exitProblemsFound;
}

// The optional dictionary: loaded when given.
bool loadDictionary(Workbench &workbench, ConsoleUi &ui, const CliArguments &args, qsizetype at, QTextStream &err,
                    int &failure)
{
    if (args.positional.size() <= at)
        return true;
    const QString dicPath = QFileInfo(args.positional[at]).absoluteFilePath();
    if (LoadDictionary(workbench.dictionary, workbench.settings, ui, dicPath).done())
        return true;
    failure = CliFailure(err, dicPath, ui.reason());
    return false;
}

int runValidateThesaurus(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    // Nobody is there to answer the memory guard; the caller chose the dictionary.
    workbench.settings.decodeWarnLimit = 0;
    ConsoleUi ui(err, true, false);
    const QString datPath = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadThesaurus(workbench.thesaurus, workbench.settings, ui, datPath).done())
        return CliFailure(err, datPath, ui.reason());
    int failure = exitOk;
    if (!loadDictionary(workbench, ui, args, 1, err, failure))
        return failure;
    if (!ThesaurusValidateSession::prepare(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                           workbench.settings, ui))
        return CliFailure(err, datPath, ui.reason());
    ConsoleValidateHost host(out, ui);
    ThesaurusValidateSession session(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                     workbench.settings, ui, host);
    return report(session, host, out, err, datPath, ui);
}

const CliCommandRegistration validateThesaurusCommand(
    {"validate-thesaurus",
     "DAT [DIC]",
     "the Thesaurus Validate report of a thesaurus, against a dictionary when one is given; exit status 1 when "
     "it finds issues",
     {},
     1,
     2,
     runValidateThesaurus});

int runValidateHyphenation(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    ConsoleUi ui(err, true, false);
    const QString patternsPath = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadHyphenation(workbench.hyphenation, workbench.settings, ui, patternsPath).done())
        return CliFailure(err, patternsPath, ui.reason());
    int failure = exitOk;
    if (!loadDictionary(workbench, ui, args, 1, err, failure))
        return failure;
    if (!HypValidateSession::prepare(workbench.hyphenation, workbench.dictionary, ui))
        return CliFailure(err, patternsPath, ui.reason());
    ConsoleValidateHost host(out, ui);
    HypValidateSession session(workbench.hyphenation, workbench.dictionary, workbench.settings, ui, host);
    if (const QString words = args.option(QStringLiteral("--words")); !words.isEmpty()) {
        QFile file(words);
        if (!file.open(QIODevice::ReadOnly))
            return CliFailure(err, words, QStringLiteral("cannot read: ") + file.errorString());
        QString text = DecodeLossless(WithoutUtf8Bom(file.readAll()));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        session.setWordList(text.split(QLatin1Char('\n')), words);
    }
    return report(session, host, out, err, patternsPath, ui);
}

const CliCommandRegistration validateHyphenationCommand(
    {"validate-hyphenation",
     "[--words HYPHENATED.txt] PATTERNS [DIC]",
     "the HYP Validate report of a pattern file, against a dictionary when one is given and a list of correctly "
     "hyphenated words (hy-phen-a-tion, one a line) with --words; exit status 1 when it finds issues",
     {"--words"},
     1,
     2,
     runValidateHyphenation});

int runValidateAutoText(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    ConsoleUi ui(err, true, false);
    const QString path = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadAutoTextList(workbench.autotext, workbench.settings, ui, path).done())
        return CliFailure(err, path, ui.reason());
    if (!AutoTextValidateSession::prepare(workbench.autotext, ui))
        return CliFailure(err, path, ui.reason());
    ConsoleValidateHost host(out, ui);
    AutoTextValidateSession session(workbench.autotext, workbench.settings, ui, host);
    return report(session, host, out, err, path, ui);
}

const CliCommandRegistration validateAutoTextCommand(
    {"validate-autotext",
     "BLOCKLIST",
     "the AutoText Validate report of a catalogue (BlockList.xml); exit status 1 when it finds issues",
     {},
     1,
     1,
     runValidateAutoText});

// "hyphenation-fix-spaces PATTERNS OUTPUT": the repaired patterns saved as OUTPUT, as
// Save As would; nothing is written when there is nothing to fix.
int runHyphenationFixSpaces(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    ConsoleUi ui(err, true, false);
    const QString inPath = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadHyphenation(workbench.hyphenation, workbench.settings, ui, inPath).done())
        return CliFailure(err, inPath, ui.reason());
    const ToolResult<qint64> fixed = FixHyphenationSpaces(workbench.hyphenation, workbench.settings, ui);
    if (!fixed.done())
        return CliFailure(err, inPath, ui.reason());
    const QString status = ui.statusText();
    if (fixed.value > 0) {
        ui.savePath = QFileInfo(args.positional[1]).absoluteFilePath();
        const HyphenationFileResult saved = SaveHyphenation(workbench.hyphenation, workbench.settings, ui, false, true);
        if (!saved.done())
            return CliFailure(err, ui.savePath, ui.reason());
    }
    out << status << '\n' << "changed: " << fixed.value << '\n';
    return exitOk;
}

const CliCommandRegistration hyphenationFixSpacesCommand(
    {"hyphenation-fix-spaces",
     "PATTERNS OUTPUT",
     "Hyphenation Tools > Fix invalid spaces: the pattern lines without leading, trailing and doubled spaces and "
     "tabs, saved as OUTPUT (nothing written when there is nothing to fix)",
     {},
     2,
     2,
     runHyphenationFixSpaces});

int runAutoTextFixSpaces(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    ConsoleUi ui(err, true, false);
    const QString inPath = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadAutoTextList(workbench.autotext, workbench.settings, ui, inPath).done())
        return CliFailure(err, inPath, ui.reason());
    ui.savePath = QFileInfo(args.positional[1]).absoluteFilePath();
    const ToolResult<qint64> fixed = FixAutoTextSpaces(workbench.autotext, workbench.settings, ui);
    if (!fixed.done())
        return CliFailure(err, fixed.outcome == ToolOutcome::Failed ? ui.savePath : inPath, ui.reason());
    out << ui.statusText() << '\n' << "changed: " << fixed.value << '\n';
    return exitOk;
}

const CliCommandRegistration autoTextFixSpacesCommand(
    {"autotext-fix-spaces",
     "BLOCKLIST OUTPUT",
     "AutoText Tools > Fix invalid spaces: a copy of the catalogue with its names and shortcuts repaired, written "
     "as OUTPUT (nothing written when there is nothing to fix)",
     {},
     2,
     2,
     runAutoTextFixSpaces});

} // namespace

} // namespace lexaloom::cli
