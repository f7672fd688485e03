#include "zvdb/import/import_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "zvdb/import/endpoint.h"
#include "zvdb/import/system_tables.h"

namespace zv::zvdb {
namespace {

std::string Printed(const ImportReport& report) {
    std::ostringstream out;
    report.Print(out);
    return out.str();
}

TEST(ImportReport, EachKindIsALineWithItsRows) {
    ImportReport report;
    EXPECT_TRUE(report.IsEmpty());
    report.Add(Weight::Remark, "t.c: long", "fID 3");
    report.Add(Weight::Remark, "table x is missing");
    report.Add(Weight::Remark, "t.c: long", "fID 9");
    EXPECT_EQ(Printed(report),
              "remark: t.c: long: fID 3, fID 9 (2 in all)\nremark: table x is missing\n");
    EXPECT_FALSE(report.HasRefusals());
    EXPECT_FALSE(report.HasFaults());
    report.Add(Weight::Fault, "items without a title: 4");
    EXPECT_TRUE(report.HasFaults());
    EXPECT_FALSE(report.HasRefusals());
    EXPECT_TRUE(Printed(report).ends_with("\nwrong: items without a title: 4\n"));
    report.Add(Weight::Refusal, "t.d: wrong", "fID 1");
    EXPECT_TRUE(report.HasRefusals());
}

TEST(ImportReport, AHundredRowsAreNamedAllAreCounted) {
    ImportReport report;
    for (int i = 1; i <= 250; ++i) report.Add(Weight::Refusal, "t.c: x", std::to_string(i));
    const std::string text = Printed(report);
    EXPECT_NE(text.find(", 100, ... (250 in all)"), std::string::npos) << text;
    EXPECT_EQ(text.find("101"), std::string::npos);
}

TEST(SystemTables, AreThoseOfTheSchemaWithKindsSizesAndKeys) {
    ASSERT_EQ(SystemTables().size(), 7U);
    const TableRule* items = FindTable(SystemTables(), "TTASKLIST");
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->countsByItself);
    ASSERT_EQ(items->columns.size(), 19U);
    EXPECT_TRUE(items->columns[0].isKey);
    EXPECT_EQ(items->columns[0].kind, ColumnKind::Whole32);
    EXPECT_EQ(items->columns[2].size, 255U);
    EXPECT_EQ(items->columns[3].size, 0U);
    EXPECT_EQ(items->columns[4].kind, ColumnKind::Date);
    EXPECT_EQ(items->columns[7].kind, ColumnKind::Whole16);
    EXPECT_FALSE(FindTable(SystemTables(), "tTaskSet")->countsByItself);
    EXPECT_EQ(FindTable(SystemTables(), "other"), nullptr);
}

TEST(SystemTables, SideTablesStandBesideThem) {
    const std::vector<TableRule>& side = SideTables();
    ASSERT_EQ(side.size(), 3U);
    EXPECT_EQ(side[0].name + side[1].name + side[2].name, "zvMetazvReminderzvHistory");
    EXPECT_FALSE(side[0].countsByItself);
    EXPECT_TRUE(side[1].countsByItself && side[2].countsByItself);
    ASSERT_EQ(side[1].columns.size(), 9U);
    EXPECT_TRUE(side[1].columns[0].isKey);
    EXPECT_EQ(side[1].columns[1].size, 100U);
    EXPECT_EQ(side[1].columns[4].kind, ColumnKind::Date);
    ASSERT_EQ(side[2].columns.size(), 9U);
    EXPECT_EQ(side[2].columns[4].size, 20U);
    EXPECT_EQ(side[2].columns[7].size, 0U);
    EXPECT_EQ(FindTable(SystemTables(), "zvHistory"), nullptr);
}

TEST(Endpoint, AServerIsNamedWithoutItsSecrets) {
    const std::string text =
        "Driver={PostgreSQL Unicode};Server=host;Database=tasks;UID=me;PWD=secret";
    EXPECT_TRUE(IsServer(text));
    EXPECT_TRUE(IsServer("postgresql://me:secret@host/tasks"));
    for (const std::string& name : {text, std::string("postgresql://me:secret@host/tasks")}) {
        EXPECT_EQ(ShownName(name).find("secret"), std::string::npos) << ShownName(name);
        EXPECT_NE(ShownName(name).find("host"), std::string::npos) << ShownName(name);
    }
    EXPECT_FALSE(IsServer("tasks.db"));
    EXPECT_FALSE(IsServer("a/b=c.db"));
}

}  // namespace
}  // namespace zv::zvdb
