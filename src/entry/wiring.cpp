#include "entry/wiring.h"

#include "app/screens/commands.h"
#include "app/screens/mainwindow.h"
#include "app/session.h"
#include "app/upkeep.h"
#include "entry/deletiondialog.h"
#include "entry/establishment/establishmentform.h"
#include "entry/establishmentlist.h"
#include "entry/link/linklist.h"
#include "entry/newdeclaration.h"
#include "entry/responsibleform.h"
#include "ui/qtinteraction.h"

#include <utility>

namespace paveno::entry {

EntryFlow::EntryFlow(const ui::EntryServices& services, QWidget* parent, std::function<void()> afterScreen)
    : services_(services.withDefaults()), parent_(parent), afterScreen_(std::move(afterScreen)) {}

void EntryFlow::nova() {
  NewDeclarationDialog wizard(services_, parent_);
  if (services_.exec(wizard) == QDialog::Accepted) {
    editKey_ = wizard.created();
    editNew_ = true;
    run(Step::Edit);
  }
  if (afterScreen_) afterScreen_();
}

void EntryFlow::abrir() {
  run(Step::ListOpen);
  if (afterScreen_) afterScreen_();
}

void EntryFlow::excluir() {
  run(Step::ListDelete);
  if (afterScreen_) afterScreen_();
}

void EntryFlow::responsavel() {
  ResponsibleForm form(services_, parent_);
  services_.exec(form);
}

void EntryFlow::run(Step step) {
  // One screen after another, never nested: the list and the form hand over by what they answer.
  while (step != Step::Done) {
    switch (step) {
      case Step::ListOpen:
        step = list(false);
        break;
      case Step::ListDelete:
        step = list(true);
        break;
      case Step::Edit:
        step = editEstablishment();
        break;
      case Step::Done:
        break;
    }
  }
}

EntryFlow::Step EntryFlow::editEstablishment() {
  EstablishmentForm form(services_, editKey_, editNew_, parent_);
  services_.exec(form);
  switch (form.outcome()) {
    case EstablishmentForm::Outcome::ShowList:
      return Step::ListOpen;
    case EstablishmentForm::Outcome::Employees:
      current_ = form.handedOver();
      if (openEmployees) {
        backToList_ = false;
        openEmployees(current_, form.links() == 0);
        return std::exchange(backToList_, false) ? Step::ListOpen : Step::Done;
      }
      return Step::ListOpen;
    case EstablishmentForm::Outcome::Done:
      return Step::Done;
  }
  return Step::Done;
}

EntryFlow::Step EntryFlow::list(bool deleteMode) {
  EstablishmentList screen(services_, deleteMode ? EstablishmentList::Mode::Delete : EstablishmentList::Mode::Open,
                           current_.anoCorrente, parent_);
  services_.exec(screen);
  current_.anoCorrente = screen.baseYearFirst();
  switch (screen.outcome()) {
    case EstablishmentList::Outcome::Open:
      editKey_ = screen.chosen();
      editNew_ = false;
      return Step::Edit;
    case EstablishmentList::Outcome::Delete: {
      // (The list refused another seat's establishment and told of an interrupted operation.)
      const store::EstablishmentKey key = screen.chosen();
      DeletionDialog deletion(services_, key, parent_);
      services_.exec(deletion);
      return Step::ListDelete;
    }
    case EstablishmentList::Outcome::Wizard:
      // The list has closed; the wizard runs on its own and the command ends with it.
      runBatchWizard(services_, screen.wizard(), parent_);
      return Step::Done;
    case EstablishmentList::Outcome::Closed:
      return Step::Done;
  }
  return Step::Done;
}

std::shared_ptr<EntryFlow> attachEntryScreens(app::MainWindow& window, app::Session& session,
                                              const validation::ReferenceLookup& reference) {
  // Messages belong to whichever screen is active when they appear, so the Interaction has no
  // window of its own; it lives as long as the openers that hold the flow.
  auto ui = std::make_shared<app::QtInteraction>();
  ui::EntryServices services;
  services.db = session.db();
  services.ui = ui.get();
  services.catalogue = &session.catalogue();
  services.reference = &reference;
  auto flow = std::make_shared<EntryFlow>(services, &window, [&window] { window.ControlaBotoes(); });
  window.setOpener(app::cmd::kNova, [flow, ui] { flow->nova(); });
  window.setOpener(app::cmd::kAbrir, [flow, ui] { flow->abrir(); });
  window.setOpener(app::cmd::kExcluir, [flow, ui] { flow->excluir(); });
  window.setOpener(app::cmd::kResponsavel, [flow, ui] { flow->responsavel(); });
  // The link list (or, for an establishment without links, the link form first); both end in
  // the establishment list. The two limited link-type warnings count over the whole run.
  auto warnings = std::make_shared<declaration::link::LinkWarnings>();
  std::weak_ptr<EntryFlow> weak = flow;
  flow->openEmployees = [services, weak, warnings, &window](const declaration::CurrentEstablishment& e, bool noLinks) {
    link::LinkList list(services, e, *warnings, &window);
    if (noLinks) list.startWithNewLink();
    services.withDefaults().exec(list);
    if (auto f = weak.lock()) f->returnToEstablishmentList();
  };
  return flow;
}

}  // namespace paveno::entry
