#pragma once
// Which column of each designer table fills which record field. A column
// header spells the field name, or, for all-lower-case names, may differ in
// case and punctuation.

#include "data/csv_records.hpp"
#include "data/table_records.hpp"

#include <span>

template <class Record>
std::span<const CsvField<Record>> TableColumns();

template <>
std::span<const CsvField<data::Level>> TableColumns<data::Level>();
template <>
std::span<const CsvField<data::Car>> TableColumns<data::Car>();
template <>
std::span<const CsvField<data::Base>> TableColumns<data::Base>();
template <>
std::span<const CsvField<data::RandData>> TableColumns<data::RandData>();
template <>
std::span<const CsvField<data::Lan>> TableColumns<data::Lan>();
template <>
std::span<const CsvField<data::Shop>> TableColumns<data::Shop>();
