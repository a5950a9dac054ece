// "Verbas Pagas na Rescisão": the five amounts paid on termination and the month counts of the
// last three. The exit rules are at the end of verbaspage.cpp.
#pragma once

#include <QWidget>

#include <array>

class QLineEdit;

namespace paveno::entry::link {

class VerbasPage : public QWidget {
 public:
  explicit VerbasPage(QWidget* parent = nullptr);

  // In the order of declaration::link::kVerbas and kCompetencias.
  std::array<QLineEdit*, 5> valor;
  std::array<QLineEdit*, 3> meses;
};

}  // namespace paveno::entry::link
