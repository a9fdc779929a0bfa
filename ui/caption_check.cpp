// The checker's look at the main window: captions its controls would draw shortened.
#include "ui/caption_check.h"

#include <QAbstractButton>
#include <QLabel>
#include <memory>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "ui/frm_play.h"
#include "ui/ui_util.h"

namespace zb {

namespace {

const char* controlShowing(IFaceCaption caption)
{
    switch (caption) {
    case IFaceCaption::SpellList: return "lblWeaponListCaption";
    case IFaceCaption::Health: return "lblHealth1";
    case IFaceCaption::Mana: return "lblMagic1";
    case IFaceCaption::Level: return "lblLevelCaption";
    case IFaceCaption::Score: return "lblScoreCaption";
    case IFaceCaption::Start: return "cmdStart";
    case IFaceCaption::SetHealth: return "lblSetHealthCaption";
    case IFaceCaption::SetMana: return "lblSetWeaponEnergyCaption";
    }
    return nullptr;
}

// The window's own rule decides: a caption too wide for its box is drawn shortened, with its
// whole text in the tooltip.
bool drawnWhole(QWidget* control, const std::string& caption)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        mirrorCaption(label, caption);
    else
        mirrorCaption(qobject_cast<QAbstractButton*>(control), caption);
    return control->toolTip().isEmpty();
}

} // namespace

void CheckCaptionsFit(Engine& e, ProblemLog& log)
{
    std::unique_ptr<FrmPlay>
        window; // built for the first caption: a MOD without iface.txt has none
    for (const Reference& r : log.references) { // warnings go to log.problems
        const char* name = r.to == Reference::To::Caption
                               ? controlShowing(static_cast<IFaceCaption>(r.index))
                               : nullptr;
        if (!name)
            continue;
        if (!window)
            window = std::make_unique<FrmPlay>(e);
        auto* control = window->findChild<QWidget*>(name);
        if (control && !drawnWhole(control, r.text))
            log.add(Problem::Kind::Warning, r.file, r.line, r.item,
                    r.what + " \"" + ReportQuote(r.text, kReportItemChars) +
                        "\" does not fit its control at the design size: it is shown shortened");
    }
}

} // namespace zb
