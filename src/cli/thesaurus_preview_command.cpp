// Thesaurus Tools > Preview Thesaurus from the command line: what the thesaurus dialog
// shows for each word, in a form a script can compare with the library's lookup.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "cli/cli_command.h"
#include "cli/console_ui.h"
#include "core/app/workbench.h"
#include "core/dictionary/dictionary_files.h"
#include "core/shell/text_codec.h"
#include "core/thesaurus/thesaurus_files.h"
#include "core/thesaurus/thesaurus_preview.h"

namespace lexaloom::cli {

namespace {

// Per word: "=" and the word, "# " and the label, then one line a meaning: the
// definition and the synonyms, tab-separated.
void printResult(QTextStream &out, const PreviewResult &result)
{
    out << '=' << result.word << '\n' << "# " << result.label() << '\n';
    for (const PreviewEntry &entry : result.entries) {
        for (const PreviewMeaning &meaning : entry.meanings) {
            out << meaning.definition;
            for (const QString &synonym : meaning.synonyms)
                out << '\t' << synonym;
            out << '\n';
        }
    }
}

int runPreviewThesaurus(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    QTemporaryDir programFolder;
    Workbench workbench(programFolder.path());
    ConsoleUi ui(err, true, false);
    const QString datPath = QFileInfo(args.positional[0]).absoluteFilePath();
    if (!LoadThesaurus(workbench.thesaurus, workbench.settings, ui, datPath).done())
        return CliFailure(err, datPath, ui.reason());
    QStringList words = args.positional.mid(1);
    QString dicPath;
    if (!words.isEmpty() && words.front().endsWith(QLatin1String(".dic"))) {
        dicPath = QFileInfo(words.takeFirst()).absoluteFilePath();
        if (!LoadDictionary(workbench.dictionary, workbench.settings, ui, dicPath).done())
            return CliFailure(err, dicPath, ui.reason());
    }
    if (const QString list = args.option(QStringLiteral("--words")); !list.isEmpty()) {
        QFile file(list);
        if (!file.open(QIODevice::ReadOnly))
            return CliFailure(err, list, QStringLiteral("cannot read: ") + file.errorString());
        for (const QString &line : DecodeLossless(WithoutUtf8Bom(file.readAll())).split(QLatin1Char('\n')))
            if (!line.isEmpty())
                words.append(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
    }
    if (words.isEmpty())
        return args.usageError(err);
    if (!ThesaurusPreviewSession::prepare(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                          workbench.settings, ui))
        return CliFailure(err, datPath, ui.reason());
    ThesaurusPreviewSession session(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                    workbench.settings);
    bool allFound = true;
    for (const QString &word : words) {
        const PreviewResult &result = session.lookUp(word, ui);
        allFound = allFound && result.how != PreviewResult::How::NotFound;
        printResult(out, result);
    }
    return allFound ? exitOk : exitProblemsFound;
}

const CliCommandRegistration previewThesaurusCommand(
    {"preview-thesaurus",
     "[--words FILE] DAT [DIC] [WORD...]",
     "Preview Thesaurus: the meanings and synonyms the thesaurus dialog shows for each WORD (and each line of "
     "FILE), through the stems of DIC when given; exit status 1 when a word is not found",
     {"--words"},
     1,
     1000,
     runPreviewThesaurus});

} // namespace

} // namespace lexaloom::cli
