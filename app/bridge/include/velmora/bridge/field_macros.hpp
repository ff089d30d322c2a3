#pragma once
// One line per field of a UI record or list row (a Q_GADGET): QML reads the field by its name,
// C++ reads and writes the member directly.
//
//   struct ProjectCardRow {
//     Q_GADGET
//     VELMORA_FIELD(QString, name)
//   };

#define VELMORA_FIELD(Type, name, ...)     \
  Q_PROPERTY(Type name MEMBER name)        \
                                           \
 public:                                   \
  Type name{__VA_ARGS__};
