// Where the loader takes each staging column from: the slot of the record's descriptor set that
// carries it, worked out once from the declaration file layout and the field constants.
#pragma once

#include <utility>
#include <vector>

namespace paveno::analysis {

// A staging column filled from a slot of the record's descriptor set.
struct Coluna {
  int indice;  // in the table definition
  int slot;
};

// Where each loaded value comes from, worked out once from the layout and the table
// definitions.
struct LoadMap {
  // Type 0
  std::vector<Coluna> respAparados, respComoLidos;
  int respRecibo, respRetificacao, slotRecibo, slotRetificacao;
  int respCrea, slotCrea;
  // Type 1
  std::vector<Coluna> empAparados, empComoLidos, empAtual;  // empAtual: current layout only
  struct Zerado {
    int indice;
    int largura;
  };
  std::vector<Zerado> empZeradosAnterior;
  int slotAnoBase, slotMatriculaCei, slotVetu, slotEncerramento, slotPat, slotSimples, slotPorte;
  int empAnBase, empInscricao, empPrefixo, empVinculado, empSequencial, empEncerramento, empPat, empSimples, empPorte,
      empCentralizada, empAtividade, empVinculos, empEstrangeiros;
  // A column that keeps the description of a coded field, as its definition declares it: looked
  // up by the code read from the field's slot, cut to the column's width.
  struct Descricao {
    int indice;
    int tabela;  // in listasDescricao
    int slotCodigo;
    int largura;
    bool aparada;  // the economic activity's description is kept without the blanks around it
  };
  std::vector<Descricao> empDescricoes;
  // Type 2
  std::vector<Coluna> vincComoLidos, vincValores, vincDemais;  // vincValores: zeroed for another year
  int vincAnBase, vincInscricao, vincPrefixo, vincSequencial, vincNome, slotNome;
  int vincDeficiente, vincInDeficiente, vincSindicalizado;
  std::vector<Descricao> vincDescricoes;
  int vincUfTrabalho, slotMunicipioTrabalho, slotNacionalidade;
  // Type 9
  int slotPesquisa;

  // The reference lists the descriptions are read from: table and description column, each once.
  std::vector<std::pair<const char*, const char*>> listasDescricao;

  LoadMap();
};

// The one map, built on first use.
const LoadMap& loadMap();

}  // namespace paveno::analysis
