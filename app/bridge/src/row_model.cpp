#include "velmora/bridge/row_model.hpp"

#include <QMetaProperty>

namespace velmora::bridge {

RowListModel::RowListModel(const QMetaObject& row_type, QObject* parent)
    : QAbstractListModel(parent), row_type_(row_type) {
  for (int i = row_type_.propertyOffset(); i < row_type_.propertyCount(); ++i) {
    roles_.insert(Qt::UserRole + 1 + i, row_type_.property(i).name());
  }
}

QVariant RowListModel::get(int row) const {
  if (row < 0 || row >= size()) return {};
  return row_value(row);
}

int RowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  if (!roles_.contains(role)) return {};
  return row_type_.property(role - Qt::UserRole - 1).readOnGadget(row_at(index.row()));
}

QHash<int, QByteArray> RowListModel::roleNames() const { return roles_; }

void RowListModel::fill_row(void* row, const QVariantMap& fields) const {
  for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
    const int index = row_type_.indexOfProperty(it.key().toLatin1().constData());
    if (index >= 0) row_type_.property(index).writeOnGadget(row, it.value());
  }
}

int RowListModel::role_of(const QByteArray& field) const {
  return roles_.key(field, -1);
}

}  // namespace velmora::bridge
