#include "core/languagetool/pos_crunch.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <vector>

#include "core/shell/atomic_write.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/format.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

void appendEscaped(QString &out, QStringView text, bool guardHash)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\':
        case u',':
        case u'=':
            out += u'\\';
            out += c;
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'#':
            if (i == 0 && guardHash)
                out += u'\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
}

// False on a lone backslash at the end.
bool unescape(QStringView text, QString &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\') {
            if (++i == text.size())
                return false;
            c = text[i];
            if (c == u't')
                c = u'\t';
            else if (c == u'r')
                c = u'\r';
        }
        out += c;
    }
    return true;
}

// Where `separator` first stands unescaped in `text`, from `from`; -1 when nowhere.
qsizetype findUnescaped(QStringView text, QChar separator, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == separator)
            return i;
    }
    return -1;
}

// The text's lines without their line ends; blank lines left out, with their numbers.
struct Line {
    QStringView text;
    qint64 number = 0;
};
std::vector<Line> linesOf(QStringView text)
{
    std::vector<Line> lines;
    qint64 number = 0;
    for (QStringView line : text.tokenize(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.push_back({line, number});
    }
    return lines;
}

void refuse(Ui &ui, const QString &text)
{
    ui.showMessage(LongTask::warningTitle(), text, MessageIcon::Warning);
}

// Views into the text being crunched.
struct TagForms {
    QStringView tag;
    std::vector<QStringView> forms;
};

struct LemmaForms {
    QStringView lemma;
    std::vector<TagForms> tags; // a lemma has a handful: looked up one by one
};

} // namespace

PosNames::PosNames(const QStringList &rules)
{
    QHash<QString, QString> firstTargetOf; // source -> target of its first rule
    QHash<QString, QString> firstSourceOf; // target -> source of its first rule
    for (const QString &rule : rules) {
        const QStringList parts = rule.split(u'\n');
        if (parts.size() < 2)
            continue;
        if (!firstTargetOf.contains(parts[0]))
            firstTargetOf.insert(parts[0], parts[1]);
        if (!firstSourceOf.contains(parts[1]))
            firstSourceOf.insert(parts[1], parts[0]);
    }
    for (auto it = firstSourceOf.cbegin(); it != firstSourceOf.cend(); ++it) {
        if (firstTargetOf.value(it.value()) == it.key() && !it.value().isEmpty()) {
            m_names.insert(it.key(), it.value());
            m_tags.insert(it.value(), it.key());
        }
    }
}

QString PosNames::nameOf(const QString &tag) const
{
    const auto it = m_names.constFind(tag);
    QString name;
    if (it != m_names.cend()) {
        appendEscaped(name, *it, true);
        return name;
    }
    name = u'#';
    appendEscaped(name, tag, false);
    return name;
}

QString PosNames::tagOf(const QString &name) const
{
    return m_tags.value(name);
}

ToolResult<PosCrunchResult> CrunchPos(QStringView text, const PosNames &names, const MainSettings &settings, Ui &ui)
{
    ToolResult<PosCrunchResult> result;
    const std::vector<Line> lines = linesOf(text);
    if (lines.empty()) {
        refuse(ui, posCrunchTexts::nothingFound);
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    std::vector<LemmaForms> lemmas;
    QHash<QStringView, qsizetype> lemmaIndex;
    QSet<QStringView> seenLines;
    LongTask task(ui, settings);
    const qint64 count = qint64(lines.size());
    task.begin(posCrunchTexts::crunchStatus, count);
    qint64 bad = -1;
    const bool finished = task.forEach(
        count, [&task](qint64 i) { task.showProgress(posCrunchTexts::crunchStatus, i); },
        [&](qint64 i) {
            const QStringView line = lines[size_t(i)].text;
            const qsizetype first = line.indexOf(u'\t');
            const qsizetype second = first < 0 ? -1 : line.indexOf(u'\t', first + 1);
            if (second < 0 || line.indexOf(u'\t', second + 1) >= 0) {
                bad = i;
                return false;
            }
            if (seenLines.contains(line))
                return true;
            seenLines.insert(line);
            const QStringView lemma = line.mid(first + 1, second - first - 1);
            const QStringView tag = line.mid(second + 1);
            auto lemmaIt = lemmaIndex.constFind(lemma);
            if (lemmaIt == lemmaIndex.cend()) {
                lemmaIt = lemmaIndex.insert(lemma, qsizetype(lemmas.size()));
                lemmas.push_back({lemma, {}});
            }
            std::vector<TagForms> &tags = lemmas[size_t(*lemmaIt)].tags;
            auto tagIt = std::find_if(tags.begin(), tags.end(), [tag](const TagForms &t) { return t.tag == tag; });
            if (tagIt == tags.end()) {
                tags.push_back({tag, {}});
                tagIt = tags.end() - 1;
            }
            tagIt->forms.push_back(line.left(first));
            return true;
        });
    if (!finished) {
        task.cancel();
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    if (bad >= 0) {
        task.cancel();
        const Line &line = lines[size_t(bad)];
        refuse(ui, posCrunchTexts::badPosLine.arg(QString::number(line.number), line.text.toString()));
        result.outcome = ToolOutcome::Refused;
        return result;
    }
    QString &out = result.value.text;
    for (const LemmaForms &lemma : lemmas) {
        appendEscaped(out, lemma.lemma, false);
        for (const TagForms &tag : lemma.tags) {
            out += u'\t';
            out += names.nameOf(tag.tag.toString());
            out += u'=';
            for (size_t f = 0; f < tag.forms.size(); ++f) {
                if (f > 0)
                    out += u',';
                appendEscaped(out, tag.forms[f], false);
            }
        }
        out += u'\n';
    }
    result.value.lines = count;
    result.value.lemmas = qint64(lemmas.size());
    task.finish(QStringLiteral("OK."));
    return result;
}

ToolResult<PosCrunchResult> UncrunchPos(QStringView text, const PosNames &names, const MainSettings &settings, Ui &ui)
{
    ToolResult<PosCrunchResult> result;
    const std::vector<Line> lines = linesOf(text);
    if (lines.empty()) {
        refuse(ui, posCrunchTexts::nothingFound);
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    LongTask task(ui, settings);
    const qint64 count = qint64(lines.size());
    task.begin(posCrunchTexts::uncrunchStatus, count);
    QString &out = result.value.text;
    qint64 bad = -1;
    QSet<QString> written;
    QString lemma;
    QString name;
    QString form;
    const bool finished = task.forEach(
        count, [&task](qint64 i) { task.showProgress(posCrunchTexts::uncrunchStatus, i); },
        [&](qint64 i) {
            const QStringView line = lines[size_t(i)].text;
            const qsizetype lemmaEnd = line.indexOf(u'\t');
            if (lemmaEnd < 0 || !unescape(line.left(lemmaEnd), lemma)) {
                bad = i;
                return false;
            }
            for (const QStringView field : line.mid(lemmaEnd + 1).tokenize(u'\t')) {
                const qsizetype equals = findUnescaped(field, u'=');
                if (equals < 0) {
                    bad = i;
                    return false;
                }
                const QStringView rawName = field.left(equals);
                QString tag;
                if (rawName.startsWith(u'#')) {
                    if (!unescape(rawName.mid(1), tag)) {
                        bad = i;
                        return false;
                    }
                } else if (!unescape(rawName, name) || (tag = names.tagOf(name)).isNull()) {
                    bad = i;
                    return false;
                }
                const QStringView forms = field.mid(equals + 1);
                qsizetype start = 0;
                while (true) {
                    const qsizetype comma = findUnescaped(forms, u',', start);
                    const QStringView raw = forms.mid(start, comma < 0 ? -1 : comma - start);
                    if (!unescape(raw, form)) {
                        bad = i;
                        return false;
                    }
                    QString posLine = form + u'\t' + lemma + u'\t' + tag;
                    if (!written.contains(posLine)) {
                        out += posLine;
                        out += u'\n';
                        written.insert(std::move(posLine));
                    }
                    if (comma < 0)
                        break;
                    start = comma + 1;
                }
            }
            return true;
        });
    if (!finished) {
        task.cancel();
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    if (bad >= 0) {
        task.cancel();
        const Line &line = lines[size_t(bad)];
        refuse(ui, posCrunchTexts::badCrunchedLine.arg(QString::number(line.number), line.text.toString()));
        result.outcome = ToolOutcome::Refused;
        return result;
    }
    result.value.lines = qint64(written.size());
    result.value.lemmas = count;
    task.finish(QStringLiteral("OK."));
    return result;
}

ToolOutcome RunPosCrunchTool(const QStringList &rules, const MainSettings &settings, Ui &ui)
{
    namespace t = posCrunchTexts;
    const int choice = ui.askChoice(t::title, t::question, {t::crunchChoice, t::uncrunchChoice, t::cancelChoice},
                                    MessageIcon::Question);
    if (choice != 0 && choice != 1) {
        ui.setStatusText(LongTask::abortedText());
        return ToolOutcome::Aborted;
    }
    const bool crunch = choice == 0;
    const QString input = AskOpenPath(ui, crunch ? t::openPosTitle : t::openCrunchedTitle, t::fileFilter);
    if (input.isEmpty()) {
        ui.setStatusText(LongTask::abortedText());
        return ToolOutcome::Aborted;
    }
    if (!CheckFileExists(ui, input, fileTexts::fileNotFound))
        return ToolOutcome::Failed;
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(input, bytes, error)) {
        ui.showMessage(fileTexts::errorTitle, fileTexts::cannotRead.arg(input, error), MessageIcon::Warning);
        return ToolOutcome::Failed;
    }
    const QString text = DecodeLossless(WithoutUtf8Bom(bytes));
    const PosNames names(rules);
    const ToolResult<PosCrunchResult> made =
        crunch ? CrunchPos(text, names, settings, ui) : UncrunchPos(text, names, settings, ui);
    if (!made.done())
        return made.outcome;
    const QString output = AskSavePath(ui, crunch ? t::saveCrunchedTitle : t::savePosTitle, t::fileFilter,
                                       QStringLiteral(".txt"));
    if (output.isEmpty()) {
        ui.setStatusText(LongTask::abortedText());
        return ToolOutcome::Aborted;
    }
    AtomicFileWriter writer(output);
    if (!(writer.open() && writer.write(EncodeLossless(made.value.text)) && writer.commit())) {
        ui.showMessage(fileTexts::errorTitle, fileTexts::cannotWrite.arg(output, writer.errorString()),
                       MessageIcon::Warning);
        return ToolOutcome::Failed;
    }
    const QString lines = FormatCount(made.value.lines, settings.thousandsSeparator);
    const QString lemmas = FormatCount(made.value.lemmas, settings.thousandsSeparator);
    ui.showMessage(t::title, (crunch ? t::crunched : t::uncrunched).arg(lines, lemmas, output),
                   MessageIcon::Information);
    return ToolOutcome::Done;
}

} // namespace lexaloom
