#include "core/dictionary_tools/unpfx.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/dictionary/affix_table.h"
#include "core/dictionary/derive_word.h"
#include "core/dictionary/dictionary_document.h"
#include "core/dictionary/dictionary_editing.h"
#include "core/dictionary/dictionary_files.h"
#include "core/dictionary/flag_strings.h"
#include "core/shell/entry_store.h"
#include "core/shell/format.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

// The forms of one entry, in the order the engine gives them, and the words its
// entry-level prefixes make with their continuation flags.
class FormCollector final : public DerivationSink {
public:
    struct Stem {
        QString word;
        QString continuation;
    };

    std::vector<QString> order;
    QSet<QString> words;
    std::vector<Stem> stems;
    bool wantStems = false;

    void clear()
    {
        order.clear();
        words.clear();
        stems.clear();
    }

    bool accept(const DerivedWord &form) override
    {
        QString word = form.word.toString();
        if (wantStems && form.type == DerivedType::Prefix && !form.hasNestedFlag && form.base == form.root) {
            const qsizetype slash = form.affix.indexOf(u'/');
            stems.push_back({word, slash < 0 ? QString() : form.affix.mid(slash + 1).toString()});
        }
        if (!words.contains(word)) {
            words.insert(word);
            order.push_back(std::move(word));
        }
        return true;
    }
};

QString joinFlags(FlagMode mode, const std::vector<QString> &flags)
{
    QString out;
    for (const QString &flag : flags) {
        if (mode == FlagMode::Numeric && !out.isEmpty())
            out += u',';
        out += flag;
    }
    return out;
}

QString entryText(QStringView word, FlagMode mode, const std::vector<QString> &flags, QStringView tags)
{
    QString entry = word.toString();
    if (!flags.empty())
        entry += u'/' + joinFlags(mode, flags);
    if (!tags.isEmpty())
        entry += u'\n' + tags.toString();
    return entry;
}

// A derived form as the word of an entry: a slash in it is escaped, as the .dic writes it.
QString formWord(const QString &form)
{
    if (!form.contains(u'/'))
        return form;
    QString word = form;
    return word.replace(QStringLiteral("/"), QStringLiteral("\\/"));
}

class UnPfxEntry final {
public:
    explicit UnPfxEntry(const AffixTable &table)
        : m_table(table)
        , m_deriver(table)
    {
    }

    // The entries that replace `entry`; empty when it stays as it is. `kept` is set
    // when it has prefix flags but no rewrite keeps its forms.
    QStringList rewrite(QStringView entry, bool &kept)
    {
        kept = false;
        const EntryParts parts = SplitEntry(entry);
        if (parts.flags.isEmpty())
            return {};
        std::vector<QString> prefixFlags;
        std::vector<QString> suffixFlags;
        std::vector<QString> otherFlags; // no affix group: NEEDAFFIX, KEEPCASE, compound flags...
        std::vector<QString> rootFlags;  // every flag but the prefix ones, in order
        bool mixed = false;
        FlagSplitter splitter(m_table.flagMode, parts.flags);
        QStringView flag;
        while (splitter.next(flag)) {
            const AffixGroupRefs groups = m_table.groupsOf(flag);
            const bool prefix = groups.prefixY != 0 || groups.prefixN != 0;
            const bool suffix = groups.suffixY != 0 || groups.suffixN != 0;
            // A prefix group without cross product is one the engine does not derive, so
            // its forms can't be checked: such an entry keeps its flags.
            mixed = mixed || (prefix && suffix) || groups.prefixN != 0;
            if (prefix) {
                prefixFlags.push_back(flag.toString());
                continue;
            }
            rootFlags.push_back(flag.toString());
            (suffix ? suffixFlags : otherFlags).push_back(flag.toString());
        }
        if (prefixFlags.empty())
            return {};
        kept = true;
        if (mixed)
            return {};

        const QStringView wordPart = entry.left(entry.indexOf(u'\n') < 0 ? entry.size() : entry.indexOf(u'\n'));
        m_forms.wantStems = true;
        if (!derive(wordPart, m_forms))
            return {};
        m_forms.wantStems = false;
        const QSet<QString> all = m_forms.words;
        const std::vector<QString> allOrder = m_forms.order;
        const std::vector<FormCollector::Stem> stems = m_forms.stems;

        QStringList out;
        out.append(entryText(parts.word, m_table.flagMode, rootFlags, parts.tags));
        QSet<QString> covered;
        if (!formsWithin(entryText(parts.word, m_table.flagMode, rootFlags, {}), all, covered))
            return {};

        std::vector<QString> newEntryFlags;
        for (const QString &other : otherFlags) {
            if (other != m_table.needAffixFlag)
                newEntryFlags.push_back(other);
        }
        QSet<QString> added{out.first()};
        QSet<std::pair<QString, QString>> stemsSeen;
        for (const FormCollector::Stem &stem : stems) {
            if (stemsSeen.contains({stem.word, stem.continuation}))
                continue;
            stemsSeen.insert({stem.word, stem.continuation});
            std::vector<QString> candidates = suffixFlags;
            FlagSplitter continuation(m_table.flagMode, stem.continuation);
            while (continuation.next(flag)) {
                const AffixGroupRefs groups = m_table.groupsOf(flag);
                if ((groups.suffixY != 0 || groups.suffixN != 0) && groups.prefixY == 0 && groups.prefixN == 0)
                    candidates.push_back(flag.toString());
            }
            std::vector<QString> flags = newEntryFlags;
            QSet<QString> stemForms;
            const QString stemWord = formWord(stem.word);
            if (!formsWithin(entryText(stemWord, m_table.flagMode, flags, {}), all, stemForms))
                continue;
            for (const QString &candidate : candidates) {
                if (std::find(flags.begin(), flags.end(), candidate) != flags.end())
                    continue;
                flags.push_back(candidate);
                QSet<QString> tried;
                if (formsWithin(entryText(stemWord, m_table.flagMode, flags, {}), all, tried))
                    stemForms = std::move(tried);
                else
                    flags.pop_back();
            }
            QString text = entryText(stemWord, m_table.flagMode, flags, parts.tags);
            if (!added.contains(text)) {
                added.insert(text);
                out.append(std::move(text));
            }
            covered.unite(stemForms);
        }
        for (const QString &form : allOrder) {
            if (covered.contains(form))
                continue;
            QString text = entryText(formWord(form), m_table.flagMode, newEntryFlags, parts.tags);
            covered.insert(form);
            if (!added.contains(text)) {
                added.insert(text);
                out.append(std::move(text));
            }
        }
        kept = false;
        return out;
    }

private:
    // False when the engine stopped at one of its bounds: such an entry stays.
    bool derive(QStringView wordPart, FormCollector &forms)
    {
        forms.clear();
        m_deriver.DeriveWord(wordPart, forms);
        return !m_deriver.state().prefixPhaseBounded && !m_deriver.state().stopped;
    }

    // Derives `wordPart`; true when every form is in `all`, the forms then in `forms`.
    bool formsWithin(const QString &wordPart, const QSet<QString> &all, QSet<QString> &forms)
    {
        if (!derive(wordPart, m_probe))
            return false;
        for (const QString &form : m_probe.order) {
            if (!all.contains(form))
                return false;
        }
        forms.unite(m_probe.words);
        return true;
    }

    const AffixTable &m_table;
    WordDeriver m_deriver;
    FormCollector m_forms;
    FormCollector m_probe;
};

} // namespace

ToolResult<UnPfxResult> UnPfxDictionary(DictionaryDocument &doc, AffixTable &table, const MainSettings &settings,
                                        Ui &ui)
{
    ToolResult<UnPfxResult> result;
    if (doc.entries.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), dictionaryTexts::noWords, MessageIcon::Warning);
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    LongTask task(ui, settings);
    BuildAffixTable(table, doc.affText, &task);
    if (table.aliasCount > 0) {
        ui.showMessage(LongTask::warningTitle(), unPfxTexts::aliasesRefused, MessageIcon::Warning);
        result.outcome = ToolOutcome::Refused;
        return result;
    }
    const qint64 n = doc.entries.size();
    task.begin(unPfxTexts::status, n);
    UnPfxEntry unpfx(table);
    // The replacements, by entry: applied in one pass once the whole run has ended.
    std::vector<std::pair<qint64, QStringList>> rewrites;
    UnPfxResult &counts = result.value;
    const bool completed = task.forEach(
        n, [&task](qint64 i) { task.showProgress(unPfxTexts::status, i); },
        [&](qint64 i) {
            const QStringView entry = doc.entries.view(i);
            if (entry.isEmpty() || IsCommentEntry(entry))
                return;
            bool kept = false;
            QStringList replacement = unpfx.rewrite(entry, kept);
            if (kept)
                ++counts.kept;
            if (replacement.isEmpty())
                return;
            ++counts.rewritten;
            counts.added += replacement.size() - 1;
            rewrites.emplace_back(i, std::move(replacement));
        });
    if (!completed) {
        task.cancel();
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    if (rewrites.empty() && counts.kept == 0) {
        task.finish(QStringLiteral("OK."));
        ui.showMessage(unPfxTexts::title, unPfxTexts::nothingToDo, MessageIcon::Information);
        return result;
    }
    if (rewrites.empty()) {
        task.finish(QStringLiteral("OK."));
        ui.showMessage(unPfxTexts::title, unPfxTexts::done.arg(QStringLiteral("0"), QStringLiteral("0"), task.formatCount(counts.kept)),
                       MessageIcon::Information);
        return result;
    }
    PushDictionaryUndo(doc);
    EntryStore rebuilt;
    rebuilt.reserve(n + counts.added, 0);
    qint64 selected = -1;
    size_t next = 0;
    for (qint64 i = 0; i < n; ++i) {
        if (i == doc.selectedIndex)
            selected = rebuilt.size();
        const bool marked = doc.entries.isMarked(i);
        if (next < rewrites.size() && rewrites[next].first == i) {
            const QStringList &replacement = rewrites[next++].second;
            for (qsizetype k = 0; k < replacement.size(); ++k) {
                rebuilt.append(replacement[k]);
                if (k == 0 && marked)
                    rebuilt.setMarked(rebuilt.size() - 1, true);
            }
            continue;
        }
        rebuilt.append(doc.entries.view(i));
        if (marked)
            rebuilt.setMarked(rebuilt.size() - 1, true);
    }
    doc.entries = std::move(rebuilt);
    doc.selectedIndex = selected;
    doc.changed = true;
    task.finish(QStringLiteral("OK."));
    ui.showMessage(unPfxTexts::title,
                   unPfxTexts::done.arg(task.formatCount(counts.rewritten), task.formatCount(counts.added),
                                        task.formatCount(counts.kept)),
                   MessageIcon::Information);
    return result;
}

} // namespace lexaloom
