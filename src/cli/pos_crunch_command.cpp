// "(Un)Crunch POS" for scripts: a LanguageTool POS dictionary text crunched into one
// line per lemma, or such lines uncrunched, with the built-in POS rules of a language.

#include "cli/cli_command.h"
#include "cli/console_ui.h"

#include <QFile>

#include "core/languagetool/pos_crunch.h"
#include "core/languagetool/pos_settings.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"

namespace lexaloom::cli {

namespace {

int runPosCrunch(const CliArguments &args, QTextStream &out, QTextStream &err, bool crunch)
{
    const QString input = args.positional[0];
    const QString output = args.positional[1];
    const PosSettings pos = PosSettings::builtIn();
    const QString language = args.option(QStringLiteral("--language"), QStringLiteral("English"));
    const qsizetype index = pos.languages.indexOf(language);
    if (index < 0) {
        return CliFailure(err, language,
                          QStringLiteral("not a POS language (") + pos.languages.join(QStringLiteral(", ")) + ')');
    }
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(input, bytes, error))
        return CliFailure(err, input, error);
    const QString text = DecodeLossless(WithoutUtf8Bom(bytes));
    MainSettings settings;
    ConsoleUi ui(err, true, false);
    const PosNames names(pos.rules.at(index));
    const ToolResult<PosCrunchResult> made =
        crunch ? CrunchPos(text, names, settings, ui) : UncrunchPos(text, names, settings, ui);
    if (!made.done())
        return CliFailure(err, input, ui.reason());
    if (!WriteFileAtomically(output, EncodeLossless(made.value.text)))
        return CliFailure(err, output, QStringLiteral("can't write the file"));
    out << "Lines: " << made.value.lines << "\nLemmas: " << made.value.lemmas << '\n';
    return exitOk;
}

const CliCommandRegistration crunchPosCommand(
    {"crunch-pos", "[--language NAME] POSFILE OUTFILE",
     "(Un)Crunch POS: group the lines (word TAB lemma TAB tags) of one lemma into one line, the tags named by the "
     "built-in POS rules of NAME (Other, Portuguese, English; English by default)",
     {"--language"}, 2, 2, [](const CliArguments &a, QTextStream &o, QTextStream &e) { return runPosCrunch(a, o, e, true); }});

const CliCommandRegistration uncrunchPosCommand(
    {"uncrunch-pos", "[--language NAME] CRUNCHED OUTFILE",
     "(Un)Crunch POS: write a crunched POS file back as word TAB lemma TAB tags lines",
     {"--language"}, 2, 2, [](const CliArguments &a, QTextStream &o, QTextStream &e) { return runPosCrunch(a, o, e, false); }});

} // namespace

} // namespace lexaloom::cli
