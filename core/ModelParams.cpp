// The schedule's side of the model parameters: its own set in the header,
// and the exchange with the parameters dialog's store.

#include "core/Schedule.h"

#include <cmath>

namespace quav {

ModelParameterSet Schedule::BuiltInModel()
{
    ModelParameterSet m;
    m.P24 = 18;
    m.P12 = 3;
    m.Beta = 0.5f;
    m.Mesor = 0;
    m.sAmp = 0.55f;
    m.sMax = 3.4f;
    m.pAmpA = 7;
    m.pAmpB = 5;
    m.Rc = 2880;
    m.fAmp = -0.00312f;
    m.iTC = 0.04f;
    m.iMax = 5;
    m.K = 0.5f;
    m.RA = 3;
    return m;
}

void Schedule::SetDefaultModel()
{
    Header.Model = BuiltInModel();
}

void Schedule::SaveModel()
{
    m_app.CurrentModel = Header.Model;
}

void Schedule::SetParamsForm()
{
    m_app.CurrentModel = Header.Model;
    m_app.EditHeader = Header;
    m_app.ModelParams.TempModelToScreen(m_app);
}

bool Schedule::AdjustModel()
{
    DialogModel = m_app.ModelParams.ItemsToModel();
    const ModelParameterSet &h = Header.Model;
    const ModelParameterSet &d = DialogModel;
    // fAmp is shown and entered as its magnitude.
    return d.P24 != h.P24 || d.P12 != h.P12 || d.Beta != h.Beta || d.Mesor != h.Mesor ||
           d.sAmp != h.sAmp || d.sMax != h.sMax || d.pAmpA != h.pAmpA || d.pAmpB != h.pAmpB ||
           d.Rc != h.Rc || d.fAmp != std::fabs(h.fAmp) || d.iTC != h.iTC || d.iMax != h.iMax ||
           d.K != h.K || d.RA != h.RA;
}

} // namespace quav
