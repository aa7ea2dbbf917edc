#include <gtest/gtest.h>

#include <string>

#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/TextReader.h"
#include "realm/model/HexGrid.h"
#include "realm/model/PickupsSection.h"
#include "tests/support/grid_builder.h"

namespace {

using namespace VorudizovEdade;
using testing_realm::GridBuilder;
using testing_realm::TestRealm;
using R = ::ResourceType;
using T = ::GridCellType;

PickupsSection Read(const TestRealm& realm, const std::string& text) {
  StringTextReader reader(text);
  PickupsSection section = PickupsSection::Deserialize(reader, *realm.Grid);
  EXPECT_EQ(ParsingHelpers::ReadWord(reader), "end") << "the section's words were not all read";
  return section;
}

TEST(PickupsSection, EntriesAndPackagesAsTheServerWritesThem) {
  TestRealm realm = GridBuilder::Blank(8, 8);
  // (1, 2): food from a farm; (3, 4): a tomb's gold, a dropped None package
  // and a gold treasure by number; a place outside the grid with no further
  // words; (5, 5) named with no package; (6, 1): workers for the castle at
  // (2, 2); a place left of the grid. An associated x of -1 names no cell.
  const PickupsSection section = Read(realm,
                                      "6 1 2 1 Food 4 -1 -1 Farm "
                                      "3 4 3 Gold 1 -1 -1 3 None 32768 1 -1 -1 Tomb "
                                      "9 9 "
                                      "5 5 0 "
                                      "6 1 1 Worker 2 2 2 26 "
                                      "-1 3 "
                                      "\nend");
  ASSERT_EQ(section.Entries.size(), 4u);
  const auto& food = section.Entries[0];
  EXPECT_EQ(food.Cell, realm.Cell(1, 2));
  ASSERT_EQ(food.Packages.size(), 1u);
  EXPECT_EQ(food.Packages[0].Type, R::Food);
  EXPECT_EQ(food.Packages[0].UnitCount, 4);
  EXPECT_EQ(food.Packages[0].AssociatedCell, nullptr);
  EXPECT_EQ(food.Packages[0].CellOriginType, T::Farm);

  const auto& tomb = section.Entries[1];
  ASSERT_EQ(tomb.Packages.size(), 2u);
  EXPECT_EQ(tomb.Packages[0].Type, R::Gold);
  EXPECT_EQ(tomb.Packages[0].CellOriginType, T::Tomb);  // by number
  EXPECT_EQ(tomb.Packages[1].Type, R::Treasure);

  EXPECT_EQ(section.Entries[2].Cell, realm.Cell(5, 5));
  EXPECT_TRUE(section.Entries[2].Packages.empty());

  const auto& workers = section.Entries[3];
  ASSERT_EQ(workers.Packages.size(), 1u);
  EXPECT_EQ(workers.Packages[0].Type, R::Worker);
  EXPECT_EQ(workers.Packages[0].AssociatedCell, realm.Cell(2, 2));
  EXPECT_EQ(workers.Packages[0].CellOriginType, T::Houses);
}

TEST(PickupsSection, AnAssociatedCellInColumnZeroIsKept) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  const PickupsSection section = Read(realm, "1 1 1 2 Worker 1 0 2 Houses Food 1 -1 2 Farm\nend");
  ASSERT_EQ(section.Entries.size(), 1u);
  ASSERT_EQ(section.Entries[0].Packages.size(), 2u);
  EXPECT_EQ(section.Entries[0].Packages[0].AssociatedCell, realm.Cell(0, 2));
  EXPECT_EQ(section.Entries[0].Packages[1].AssociatedCell, nullptr);
}

TEST(PickupsSection, TheTreasureFlagRidesOnAResource) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  const PickupsSection section = Read(realm, "1 1 1 2 32770 1 -1 -1 Tomb Treasure 1 -1 -1 Tomb\nend");
  ASSERT_EQ(section.Entries.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(section.Entries[0].Packages[0].Type), 32768 + 2);
  EXPECT_EQ(section.Entries[0].Packages[1].Type, R::Treasure);
}

TEST(PickupsSection, MalformedSectionsAreFormatErrors) {
  TestRealm realm = GridBuilder::Blank(4, 4);
  for (const char* text : {
           "",                                // no count
           "-1",                              // a negative count
           "1 1 1",                           // no package count
           "1 1 1 1 Food",                    // a package cut short
           "1 1 1 1 Food 2 0 0",              // no origin
           "1 1 1 1 Fish 2 -1 -1 Farm",         // no such resource
           "1 1 1 1 15 2 -1 -1 Farm",           // a resource number beyond None
           "1 1 1 1 32783 2 -1 -1 Farm",        // the treasure flag on no resource
           "1 1 1 1 65538 2 -1 -1 Farm",        // another flag bit
           "1 1 1 1 Food -2 0 0 Farm",        // a negative unit count
           "1 1 1 1 Food 100001 -1 -1 Farm",    // a unit count no pickup has
           "1 1 1 1 Food 2 0 0 Castle",       // no such cell type
           "1 1 1 1 Food 2 0 0 62",           // a cell type number beyond Count
           "1 1 1 100001",                    // a package count no cell has
           "2 1 1 1 Food 2 -1 -1 Farm",         // fewer entries than counted
       }) {
    StringTextReader reader(text);
    EXPECT_THROW(PickupsSection::Deserialize(reader, *realm.Grid), FormatError) << text;
  }
}

}  // namespace
