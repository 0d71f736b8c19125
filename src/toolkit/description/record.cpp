// SPDX-License-Identifier: MIT
#include "toolkit/description/record.h"

#include <algorithm>

namespace toolkit {

// Stores entries in a flat list, in the order keys first arrive, and finds them by linear search.
// The constructor and set both replace the value of a key already there, so each key occurs once
// and value can return the first match.
Record::Record(std::initializer_list<std::pair<QString, Value>> entries)
{
    m_entries.reserve(entries.size());
    for (const auto &[key, value] : entries) {
        // A repeated key keeps its place and takes the later value: a=1, b=2, a=3 gives a=3, b=2.
        if (contains(key))
            set(key, value);
        else
            m_entries.emplace_back(key, value); // shares the key's text: literals cost nothing
    }
}

void Record::set(QStringView key, Value value)
{
    auto existing = std::find_if(m_entries.begin(), m_entries.end(),
                                 [key](const auto &entry) { return entry.first == key; });
    if (existing != m_entries.end())
        existing->second = std::move(value);
    else
        m_entries.emplace_back(key.toString(), std::move(value));
}

bool Record::contains(QStringView key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [key](const auto &entry) { return entry.first == key; });
}

const Value &Record::value(QStringView key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    throw RecordError("record has no key \"" + key.toString().toStdString() + "\"");
}

const char *Record::typeName(const Value &value)
{
    // Indexed by the variant's alternative, so the order must follow Value: an ArgbColor has index
    // 2. The assertion checks the count only, not the order.
    static constexpr const char *names[] = {"string", "int", "ArgbColor", "handler"};
    static_assert(std::size(names) == std::variant_size_v<Value>);
    return names[value.index()];
}

void Record::throwWrongType(QStringView key, const Value &found, const char *expected)
{
    throw RecordError("record key \"" + key.toString().toStdString() + "\" holds " + typeName(found)
                      + ", expected " + expected);
}

} // namespace toolkit
