#pragma once

#include <cstddef>
#include <string_view>

#include "CsvDialect.h"

namespace samples {

// How much of a source the sniffer reads: enough lines to see a table's shape, whatever the
// table's length.
inline constexpr std::size_t kCsvSniffLength = 64 * 1024;
inline constexpr std::size_t kCsvSniffRecords = 50;

// The dialect of the table that `sample` starts; `complete` when the sample is the whole table.
//
// The delimiter is the one among tab , ; | that splits the sample's records into the same number
// of fields (two or more) most consistently; on a tie, the one that gives more fields, then the
// first of tab ; | , (the rarer a character is in prose, the likelier it is a delimiter). With no
// such delimiter the table has one column, and the delimiter is a comma.
//
// The first record is a header when its cells look unlike the column below them: a text over a
// column of numbers or dates, or a length other than the one that every cell below (three or
// more) shares. A cell that looks like those below, an empty or repeated name, or a name that
// the column repeats, is evidence against. With no evidence either way, a table of two or more
// columns has a header (as most tables have), and a single column has none.
//
// A table named *.tsv is of the IANA type text/tab-separated-values (`tabSeparatedName`): tabs
// between fields and no quoting at all. A table that the sniffing finds tab-separated is read
// so too, unless a field of the sample is quoted as RFC 4180 writes it.
CsvDialect SniffCsvDialect(std::string_view sample, bool complete, bool tabSeparatedName = false);

// Whether a source's name says it is tab-separated values (*.tsv, any case).
bool HasTabSeparatedName(std::string_view name);

}  // namespace samples
