#pragma once
// Every list model of the UI globals under QAbstractItemModelTester: each model is found through
// the globals' properties (no hand list to forget one), filled, edited and emptied while the
// tester watches every signal it emits.

#include <QString>
#include <vector>

namespace velmora::bridge {
class RowListModel;
class UiGlobals;
}  // namespace velmora::bridge

namespace velmora::ui_testing {

struct NamedModel {
  QString name;  // "ProjectState.projects"
  bridge::RowListModel* model = nullptr;
};

// Every model property of every global, in slot order.
std::vector<NamedModel> global_models(bridge::UiGlobals& globals);

}  // namespace velmora::ui_testing
