#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace twdecode {

// A report's fields declared once, each a type with its `column` (what it is
// called in each output, how much room its TSV cell takes, where its JSON
// key goes), `Present(row)` and `Write(sink, row)`; the TSV and the JSON
// writers walk the same list, each with a sink of its own that knows how
// its output spells a number, a word or a list. The walk is unrolled at
// compile time: a field costs what writing its value costs.

// Whether a field is the read's or one candidate format's (a TSV line's
// featured format, or each object of JSON's `formats`).
enum class FieldScope : std::uint8_t { Read, Candidate };

struct FieldColumn {
    std::string_view tsv;  // the column (or the tab-separated columns); none: not in TSV
    std::string_view json; // the key; none: not in JSON
    FieldScope scope = FieldScope::Read;
    // JSON keys come in this order within their object; TSV columns in the
    // list's, the newest last so that scripts reading by position still do.
    int jsonRank = 0;
    // The most characters the TSV cell takes, written into the line's one
    // reservation; 0 for a text of any length, written apart.
    std::size_t widest = 0;
    std::size_t cells = 1;    // TSV cells: empty ones when the field is absent
    bool printedOnly = false; // in TSV only with the number printed on the card
    bool wireOnly = false;    // in TSV only when the job reads a capture
    bool nullInJson = false;  // absent: `null` in JSON rather than no key

    constexpr FieldColumn(std::string_view tsvName, std::string_view jsonKey)
        : tsv(tsvName), json(jsonKey) {}
    constexpr FieldColumn Rank(int rank) const {
        FieldColumn column = *this;
        column.jsonRank = rank;
        return column;
    }
    constexpr FieldColumn Room(std::size_t room) const {
        FieldColumn column = *this;
        column.widest = room;
        return column;
    }
    constexpr FieldColumn OfCandidate() const {
        FieldColumn column = *this;
        column.scope = FieldScope::Candidate;
        return column;
    }
    constexpr FieldColumn Cells(std::size_t count) const {
        FieldColumn column = *this;
        column.cells = count;
        return column;
    }
    constexpr FieldColumn PrintedOnly() const {
        FieldColumn column = *this;
        column.printedOnly = true;
        return column;
    }
    constexpr FieldColumn WireOnly() const {
        FieldColumn column = *this;
        column.wireOnly = true;
        return column;
    }
    constexpr FieldColumn NullInJson() const {
        FieldColumn column = *this;
        column.nullInJson = true;
        return column;
    }
};

template <typename Fields> struct FieldList;

template <typename... Field> struct FieldList<std::tuple<Field...>> {
    static constexpr std::size_t Count = sizeof...(Field);
    static constexpr std::array<FieldColumn, Count> Columns{Field::column...};

    template <std::size_t I> using At = std::tuple_element_t<I, std::tuple<Field...>>;

    static constexpr bool InTsv(std::size_t i, bool printed, bool wire = false) {
        return !Columns[i].tsv.empty() && (printed || !Columns[i].printedOnly) &&
               (wire || !Columns[i].wireOnly);
    }

    // The room the reserved cells from field `first` on take, each with its
    // tab (texts written apart count their tab only).
    static constexpr std::size_t RoomFrom(std::size_t first, bool printed, bool wire = false) {
        std::size_t room = 0;
        for (std::size_t i = first; i < Count; ++i) {
            room += InTsv(i, printed, wire) ? Columns[i].widest + Columns[i].cells : 0;
        }
        return room;
    }

    static std::string TsvHeader(bool printed, bool wire = false) {
        std::string header;
        for (std::size_t i = 0; i < Count; ++i) {
            if (InTsv(i, printed, wire)) {
                header.append(header.empty() ? "" : "\t").append(Columns[i].tsv);
            }
        }
        return header;
    }

    // Calls visit(field, index) for each TSV field, in column order.
    template <typename Visit> static void ForEachTsv(Visit&& visit) {
        EachTsv(visit, std::index_sequence_for<Field...>{});
    }

    // Calls visit(field) for each JSON key of `scope`, in key order.
    template <FieldScope scope, typename Visit> static void ForEachJson(Visit&& visit) {
        EachJson<scope>(visit, std::index_sequence_for<Field...>{});
    }

private:
    static constexpr std::array<std::size_t, Count> JsonOrder() {
        std::array<std::size_t, Count> order{};
        for (std::size_t i = 0; i < Count; ++i) {
            order[i] = i;
        }
        // A stable insertion sort: std::stable_sort is no constexpr.
        for (std::size_t i = 1; i < Count; ++i) {
            for (std::size_t j = i;
                 j > 0 && Columns[order[j - 1]].jsonRank > Columns[order[j]].jsonRank; --j) {
                std::swap(order[j - 1], order[j]);
            }
        }
        return order;
    }
    static constexpr std::array<std::size_t, Count> JsonOrdered = JsonOrder();

    template <typename Visit, std::size_t... I>
    static void EachTsv(Visit& visit, std::index_sequence<I...>) {
        (
            [&] {
                if constexpr (!Columns[I].tsv.empty()) {
                    visit(At<I>{}, std::integral_constant<std::size_t, I>{});
                }
            }(),
            ...);
    }

    template <FieldScope scope, typename Visit, std::size_t... I>
    static void EachJson(Visit& visit, std::index_sequence<I...>) {
        (
            [&] {
                constexpr std::size_t field = JsonOrdered[I];
                if constexpr (!Columns[field].json.empty() && Columns[field].scope == scope) {
                    visit(At<field>{});
                }
            }(),
            ...);
    }
};

} // namespace twdecode
