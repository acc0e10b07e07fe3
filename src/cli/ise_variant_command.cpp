// "GB primary to -ize/-ise script" for scripts: the -ise variant of an -ize primary
// GB dictionary, written as a new .dic/.aff pair; the log goes to standard output.

#include "cli/cli_command.h"
#include "cli/console_ui.h"

#include <QFile>

#include "core/dictionary/dictionary_document.h"
#include "core/dictionary/dictionary_files.h"
#include "core/dictionary_tools/ise_variant.h"
#include "core/dictionary_tools/regional_variants.h"
#include "core/shell/atomic_write.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"

namespace lexaloom::cli {

namespace {

int runIseVariant(const CliArguments &args, QTextStream &out, QTextStream &err)
{
    const QString input = args.positional[0];
    const QString output = args.positional[1];
    QString exceptions = DefaultIzeExceptions();
    const QString exceptionsPath = args.option(QStringLiteral("--exceptions"));
    if (!exceptionsPath.isEmpty()) {
        QByteArray bytes;
        QString error;
        if (!ReadWholeFile(exceptionsPath, bytes, error))
            return CliFailure(err, exceptionsPath, error);
        exceptions = DecodeLossless(WithoutUtf8Bom(bytes));
    }
    MainSettings settings;
    ConsoleUi ui(err, true, false);
    DictionaryDocument primary;
    if (!ReadDictionaryFiles(ui, settings, input, primary).done())
        return CliFailure(err, input, ui.reason());
    if (IsSameFile(input, output))
        return CliFailure(err, output, iseVariantTexts::sameFile.section(u'\n', 0, 0));
    ToolResult<IseVariant> made = MakeIseVariant(primary, exceptions, settings, ui);
    if (!made.done())
        return CliFailure(err, input, ui.reason());
    DictionaryDocument variant;
    variant.affText = primary.affText;
    variant.entries.reserve(made.value.entries.size(), 0);
    for (const QString &entry : std::as_const(made.value.entries))
        variant.entries.append(entry);
    if (!WriteDictionaryFiles(ui, settings, variant, output).done())
        return CliFailure(err, output, ui.reason());
    out << made.value.log;
    return exitOk;
}

const CliCommandRegistration iseVariantCommand({"ise-variant",
                                                "[--exceptions FILE] DIC OUTDIC",
                                                "write the -ise variant of an -ize primary GB dictionary to OUTDIC "
                                                "and its .aff (the -ize endings of the regional-variants tool, the "
                                                "exceptions one word a line, by default its list); the log goes to "
                                                "standard output",
                                                {"--exceptions"},
                                                2,
                                                2,
                                                runIseVariant});

} // namespace

} // namespace lexaloom::cli
