#pragma once
// The list models of the UI globals. A row is a Q_GADGET record (rows.hpp); the model's role
// names are the record's field names, so a delegate reads `name`, `draft_id` and so on, and C++
// handles whole typed rows:
//
//   ProjectState.projects: RowModel<ProjectCardRow>
//   globals.project_state().projects()->replace(rows);
//
// RowListModel is what QML sees (count, get(row)); RowModel<Row> adds the typed operations.

#include <QAbstractListModel>
#include <algorithm>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <utility>

namespace velmora::bridge {

class RowListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY count_changed)

 public:
  RowListModel(const QMetaObject& row_type, QObject* parent);

  int count() const { return rowCount(); }
  // The whole row as a record value; an undefined value outside the list.
  Q_INVOKABLE QVariant get(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The role that carries a field, or -1 when the row type has no such field.
  int role_of(const QByteArray& field) const;

  // Generic edits for code that does not know the row type (QML tests fill a global's list
  // with `ProjectState.projects.replace_rows([{name: "Trip", draft_id: "d1"}])`). A row is a
  // record of the model's type or an object whose keys are field names; missing fields keep
  // their defaults.
  Q_INVOKABLE virtual void replace_rows(const QVariantList& rows) = 0;
  Q_INVOKABLE virtual void append_row(const QVariant& row) = 0;
  Q_INVOKABLE virtual void set_row(int row, const QVariant& value) = 0;
  Q_INVOKABLE virtual void remove(int row) = 0;
  Q_INVOKABLE virtual void clear() = 0;

 Q_SIGNALS:
  void count_changed();

 protected:
  // Writes the fields a map names onto a row record.
  void fill_row(void* row, const QVariantMap& fields) const;

  virtual int size() const = 0;
  virtual const void* row_at(int row) const = 0;
  virtual QVariant row_value(int row) const = 0;

 private:
  const QMetaObject& row_type_;
  QHash<int, QByteArray> roles_;
};

template <class Row>
class RowModel final : public RowListModel {
 public:
  explicit RowModel(QObject* parent) : RowListModel(Row::staticMetaObject, parent) {}

  const QList<Row>& rows() const { return rows_; }
  const Row& at(int row) const { return rows_.at(row); }

  // Replaces every row: the list a worker's update publishes.
  void replace(QList<Row> rows) {
    beginResetModel();
    const bool count_change = rows.size() != rows_.size();
    rows_ = std::move(rows);
    endResetModel();
    if (count_change) Q_EMIT count_changed();
  }

  // Makes the list equal to `rows` with the fewest changes: rows that differ are set in place,
  // new rows appended at the end, surplus rows removed from the end. Delegates of unchanged rows
  // are kept (a rebuilt list whose rows mostly stay, such as the media bin after each edit).
  void assign(QList<Row> rows) {
    const qsizetype common = std::min(rows.size(), rows_.size());
    for (qsizetype i = 0; i < common; ++i) {
      if (!(rows_[i] == rows[i])) set(static_cast<int>(i), std::move(rows[i]));
    }
    if (rows.size() > rows_.size()) {
      beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()), static_cast<int>(rows.size() - 1));
      for (qsizetype i = common; i < rows.size(); ++i) rows_.append(std::move(rows[i]));
      endInsertRows();
      Q_EMIT count_changed();
    } else if (rows.size() < rows_.size()) {
      beginRemoveRows(QModelIndex(), static_cast<int>(rows.size()), static_cast<int>(rows_.size() - 1));
      rows_.resize(rows.size());
      endRemoveRows();
      Q_EMIT count_changed();
    }
  }

  void append(Row row) {
    const auto at = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    rows_.append(std::move(row));
    endInsertRows();
    Q_EMIT count_changed();
  }

  // Replaces one row in place; delegates see a data change, not a new row.
  void set(int row, Row value) {
    if (row < 0 || row >= rows_.size()) return;
    rows_[row] = std::move(value);
    Q_EMIT dataChanged(index(row), index(row));
  }

  void remove(int row) override {
    if (row < 0 || row >= rows_.size()) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.removeAt(row);
    endRemoveRows();
    Q_EMIT count_changed();
  }

  void clear() override { replace({}); }

  void replace_rows(const QVariantList& rows) override {
    QList<Row> out;
    for (const QVariant& v : rows) out.append(row_from(v));
    replace(std::move(out));
  }
  void append_row(const QVariant& row) override { append(row_from(row)); }
  void set_row(int row, const QVariant& value) override { set(row, row_from(value)); }

 protected:
  int size() const override { return static_cast<int>(rows_.size()); }
  const void* row_at(int row) const override { return &rows_.at(row); }
  QVariant row_value(int row) const override { return QVariant::fromValue(rows_.at(row)); }

 private:
  Row row_from(const QVariant& v) const {
    if (v.metaType() == QMetaType::fromType<Row>()) return v.value<Row>();
    Row row;
    fill_row(&row, v.toMap());
    return row;
  }

  QList<Row> rows_;
};

}  // namespace velmora::bridge
