// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace toolkit {

// A 32-bit colour written 0xAARRGGBB.
struct ArgbColor
{
    std::uint32_t argb = 0;

    friend constexpr bool operator==(ArgbColor, ArgbColor) = default;
};

// A callable that takes nothing and returns nothing: what a control calls when it is used.
using Handler = std::function<void()>;

// The loosely typed value a record holds under a key.
using Value = std::variant<QString, int, ArgbColor, Handler>;

// Thrown when code reads a record under a key it does not have, or as a type it does not hold.
// Either is a programming error; the message names the key and the types.
class RecordError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// A string-keyed record of loosely typed values, read back by key.
// Records hold a handful of entries, so a flat list beats a hash here.
class Record
{
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, Value>> entries);

    // Sets or replaces the value under key.
    void set(QStringView key, Value value);
    bool contains(QStringView key) const;

    // Throws RecordError when key is missing.
    const Value &value(QStringView key) const;

    // Throws RecordError when key is missing or holds another type than T.
    template<typename T>
    const T &get(QStringView key) const
    {
        const Value &found = value(key);
        if (const T *typed = std::get_if<T>(&found))
            return *typed;
        throwWrongType(key, found, typeName(Value(std::in_place_type<T>)));
    }

    // "string", "int", "ArgbColor" or "handler".
    static const char *typeName(const Value &value);

private:
    [[noreturn]] static void throwWrongType(QStringView key, const Value &found,
                                            const char *expected);

    std::vector<std::pair<QString, Value>> m_entries;
};

} // namespace toolkit
