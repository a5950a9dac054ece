// The road between the entry screens and the main window's Nova, Abrir, Excluir and Dados
// Responsável: which screen follows which, and the button refresh after each.
#pragma once

#include "declaration/currentestablishment.h"
#include "store/establishments.h"
#include "ui/services.h"

#include <functional>
#include <memory>

namespace paveno::app {
class MainWindow;
class Session;
}  // namespace paveno::app

namespace paveno::entry {

class EntryFlow {
 public:
  // afterScreen runs when a command's screens have all closed (the main window's
  // ControlaBotoes).
  EntryFlow(const ui::EntryServices& services, QWidget* parent, std::function<void()> afterScreen = {});

  void nova();         // new declaration -> establishment form -> ...
  void abrir();        // establishment list (open mode) -> establishment form -> ...
  void excluir();      // establishment list (delete mode) -> deletion screen -> list again
  void responsavel();  // responsible form

  // The employee screens, once they exist: called with the establishment the form saved and
  // whether it has no link yet (the link form opens directly then). Until they are attached a
  // declaration saved with employees returns to the establishment list.
  std::function<void(const declaration::CurrentEstablishment& establishment, bool noLinks)> openEmployees;
  // Called by the employee screens when they end towards the establishment list.
  void returnToEstablishmentList() { backToList_ = true; }

  // The establishment last handed to the employee screens; it also decides which year the next
  // establishment list shows first.
  const declaration::CurrentEstablishment& current() const { return current_; }
  void setCurrent(const declaration::CurrentEstablishment& current) { current_ = current; }

 private:
  enum class Step { Done, ListOpen, ListDelete, Edit };
  void run(Step step);
  Step editEstablishment();
  Step list(bool deleteMode);

  ui::EntryServices services_;
  QWidget* parent_;
  std::function<void()> afterScreen_;
  store::EstablishmentKey editKey_;
  bool editNew_ = false;
  declaration::CurrentEstablishment current_;
  bool backToList_ = false;
};

// Attaches the entry screens to the main window's commands "nova", "abrir", "excluir" and
// "responsavel". The flow lives as long as the window's openers; it is returned so that the
// employee screens can be attached to it (openEmployees).
std::shared_ptr<EntryFlow> attachEntryScreens(app::MainWindow& window, app::Session& session,
                                              const validation::ReferenceLookup& reference);

}  // namespace paveno::entry
