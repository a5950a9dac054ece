// The main window's commands by name. The name is the command's object name, by which tests and
// the screen walk find it, and the name a screen is attached under (MainWindow::setOpener): one
// spelling, so that a screen cannot be attached under a name no menu entry has.
#pragma once

#include <QString>

namespace paveno::app::cmd {

inline const QString kNova = QStringLiteral("nova");
inline const QString kAbrir = QStringLiteral("abrir");
inline const QString kExcluir = QStringLiteral("excluir");
inline const QString kVerificar = QStringLiteral("verificar");
inline const QString kResponsavel = QStringLiteral("responsavel");
inline const QString kGravar = QStringLiteral("gravar");
inline const QString kConsulta = QStringLiteral("consulta");
inline const QString kRetificacao = QStringLiteral("retificacao");
inline const QString kTransmitir = QStringLiteral("transmitir");
inline const QString kImprimirDeclaracao = QStringLiteral("imprimirDeclaracao");
inline const QString kImprimirProtocolo = QStringLiteral("imprimirProtocolo");
inline const QString kImportarAnterior = QStringLiteral("importarAnterior");
inline const QString kImportarAtual = QStringLiteral("importarAtual");
inline const QString kSair = QStringLiteral("sair");
inline const QString kAnalisador = QStringLiteral("analisador");
inline const QString kBackupGravar = QStringLiteral("backupGravar");
inline const QString kBackupRestaurar = QStringLiteral("backupRestaurar");
inline const QString kIndexar = QStringLiteral("indexar");
inline const QString kEscritorio = QStringLiteral("escritorio");
inline const QString kPesquisa = QStringLiteral("pesquisa");
inline const QString kAjuda = QStringLiteral("ajuda");
inline const QString kInformacoes = QStringLiteral("informacoes");
inline const QString kComoFazer = QStringLiteral("comoFazer");
inline const QString kSobre = QStringLiteral("sobre");

// The submenus that screens may add their own entries to, at the end (MainWindow::addEntry).
inline const QString kMenuImprimir = QStringLiteral("menuImprimir");
inline const QString kMenuImportar = QStringLiteral("menuImportar");
inline const QString kMenuCopiaSeguranca = QStringLiteral("menuCopiaSeguranca");
inline const QString kMenuLayout = QStringLiteral("menuLayout");

}  // namespace paveno::app::cmd
