// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/CBasePanelCont.h"

/// This exercise's settings on top of the common ones: hints ("Podpowiedzi"),
/// task options ("Opcje zadania") and the exercise material ("Materiał
/// ćwiczeniowy"), and the rules that tie the level setting to the choice of
/// word sets. Changing a box from code runs its handler, and the rules rely on it.
class CThisPanelCont : public CBasePanelCont {
public:
    explicit CThisPanelCont(TComponent* owner);
    ~CThisPanelCont() override;

    /// Builds the whole panel: common groups, this exercise's groups, the
    /// "Tivorn" name prefix and the dialog buttons of `form`. Unless
    /// `keepPanelColour` is set, the panel takes the exercise's colour.
    void BuildPanel(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                    TColor groupColor);

    /// CkPoziom: the level row follows the box, then the content rule.
    void LevelClick(TObject* sender);
    /// CkSkojarzenia: the content rule.
    void SkojarzeniaClick(TObject* sender);
    /// CkZestawy: the category list is enabled exactly when it is checked, and
    /// the level row is switched the other way.
    void ZestawyClick(TObject* sender);

    GroupFrame hintsGroup;
    QPointer<TCheckBox> CkSkojarzenia;
    QPointer<TCheckBox> CkUlozone;
    GroupFrame optionsGroup;
    QPointer<TCheckBox> CkPojedynczeNazwy;
    GroupFrame materialGroup;
    QPointer<TCheckBox> CkZestawy;
    QPointer<TComboBox> CBKategoria;

private:
    /// Exactly one of CkPoziom and CkZestawy checked; CkUlozone only with CkSkojarzenia.
    void ContentRule();
    void BuildHintsGroup(TPanel* panel, TComponent* owner, TColor groupColor);
    void BuildOptionsGroup(TPanel* panel, TComponent* owner, TColor groupColor);
    void BuildMaterialGroup(TPanel* panel, TComponent* owner, TColor groupColor);
};
