#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/ui_testing/model_checks.hpp"

namespace velmora::bridge {
namespace {

TEST(RowModels, EveryModelOfEveryGlobalPassesTheModelTesterThroughFillsEditsAndResets) {
  UiGlobals globals;
  const auto models = ui_testing::global_models(globals);
  ASSERT_EQ(models.size(), 21u);  // every list member of the canonical table
  for (const ui_testing::NamedModel& m : models) {
    SCOPED_TRACE(m.name.toStdString());
    QAbstractItemModelTester tester(m.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Role names are the row type's field names.
    EXPECT_FALSE(m.model->roleNames().isEmpty());
    for (const QByteArray& role : m.model->roleNames()) EXPECT_GE(m.model->role_of(role), 0);
    EXPECT_EQ(m.model->rowCount(), 0);
    EXPECT_FALSE(m.model->get(0).isValid());
    // Fill, grow, edit, shrink and empty it while the tester watches.
    m.model->replace_rows({QVariantMap{{QStringLiteral("id"), QStringLiteral("a")}}, QVariantMap{}, QVariantMap{}});
    EXPECT_EQ(m.model->rowCount(), 3);
    m.model->append_row(QVariantMap{});
    m.model->set_row(1, QVariantMap{{QStringLiteral("name"), QStringLiteral("changed")}});
    m.model->remove(0);
    m.model->remove(7);
    EXPECT_EQ(m.model->count(), 3);
    for (int r = 0; r < m.model->rowCount(); ++r) {
      for (int role : m.model->roleNames().keys()) (void)m.model->data(m.model->index(r), role);
    }
    m.model->replace_rows({});
    EXPECT_EQ(m.model->rowCount(), 0);
  }
}

TEST(RowModels, TypedEditsSignalAndReadBackByRole) {
  UiGlobals globals;
  RowModel<ProjectCardRow>& projects = *globals.project_state().projects();
  QAbstractItemModelTester tester(&projects, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy count(&projects, &RowListModel::count_changed);
  ProjectCardRow a;
  a.name = QStringLiteral("Holiday");
  a.draft_id = QStringLiteral("d1");
  a.modified_label = QStringLiteral("just now");
  ProjectCardRow b = a;
  b.name = QStringLiteral("Trip");
  b.draft_id = QStringLiteral("d2");
  projects.replace({a, b});
  EXPECT_EQ(projects.count(), 2);
  EXPECT_EQ(count.count(), 1);
  const int name_role = projects.role_of("name");
  EXPECT_EQ(projects.data(projects.index(1), name_role).toString(), QStringLiteral("Trip"));
  EXPECT_FALSE(projects.data(projects.index(1), Qt::DisplayRole).isValid());
  QSignalSpy changed(&projects, &QAbstractItemModel::dataChanged);
  b.name = QStringLiteral("Trip 2");
  projects.set(1, b);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(projects.get(1).value<ProjectCardRow>().name, QStringLiteral("Trip 2"));
  projects.append(a);
  projects.remove(0);
  EXPECT_EQ(projects.at(0).name, QStringLiteral("Trip 2"));
  // A JavaScript-style object sets the fields it names.
  projects.append_row(QVariantMap{{QStringLiteral("name"), QStringLiteral("From QML")}, {QStringLiteral("nope"), 1}});
  EXPECT_EQ(projects.at(2).name, QStringLiteral("From QML"));
  EXPECT_TRUE(projects.at(2).draft_id.isEmpty());
  projects.remove(2);
  projects.set(9, a);   // out of range: ignored
  projects.remove(-1);  // out of range: ignored
  EXPECT_EQ(projects.count(), 2);
  projects.clear();
  EXPECT_EQ(projects.count(), 0);
}

}  // namespace
}  // namespace velmora::bridge
