// The tables' names, on the server, in the cache and in the packed copies.
#include <gtest/gtest.h>

#include "data/table_kind.hpp"

TEST(TableKind, NamesRoundTrip) {
    for (TableKind kind : kAllTables) {
        EXPECT_EQ(TableFromName(TableBaseName(kind)), kind);
        EXPECT_EQ(TableFromName(TableFileName(kind)), kind);
        EXPECT_EQ(std::string(TableBaseName(kind)) + ".csv", TableFileName(kind));
    }
    EXPECT_EQ(TableFromName("levels"), std::nullopt);
}
