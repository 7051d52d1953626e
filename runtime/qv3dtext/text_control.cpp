// The text control's life (window, animation thread), its property setters and Reset.
#include "text_control.h"

namespace qv3dtext {

TQv3DText::TQv3DText(vcl::TComponent* owner)
    : qv3d::TQv3DBase(owner),
      FFont(std::make_unique<vcl::TFont>()),
      FText(std::make_unique<vcl::TStringList>()) {
  FFont->SetName("Arial");
  FText->Add("Ardex");
}

// The window goes first, and with it the thread, so that no step runs on the lines or the font
// once they are freed.
TQv3DText::~TQv3DText() {
  DestroyHandle();
  StopThread();
}

void TQv3DText::WMCreate(vcl::TMessage& message) {
  qv3d::TQv3DBase::WMCreate(message);
  Update();
  if (ComponentState().Empty()) StartThread();
}

// The contexts share one list space that outlives each of them, so the lists are deleted here
// rather than left to go with the context.
void TQv3DText::WMDestroy(vcl::TMessage& message) {
  StopThread();
  FontReady = false;
  if (RenderingContext && FontListBase != 0) {
    win::wglMakeCurrent(Canvas()->Handle(), RenderingContext);
    glDeleteLists(FontListBase, 256);
  }
  FontListBase = 0;
  qv3d::TQv3DBase::WMDestroy(message);
}

// The period is in place before the first pause. A window created again without being
// destroyed keeps its thread.
void TQv3DText::StartThread() {
  if (Thread) return;
  Thread = std::make_unique<qv3d::TQv3DThread>(true, this);
  Thread->SetFreeOnTerminate(false);
  Thread->Interval = FAnimationPeriod;
  Thread->Resume();
}

// A thread that suspended itself sees the request only once resumed; a step it has already
// posted is served while waiting.
void TQv3DText::StopThread() {
  if (!Thread) return;
  Thread->Terminate();
  if (Thread->Suspended()) Thread->Resume();
  Thread->WaitFor();
  Thread.reset();
}

void TQv3DText::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  qv3d::TQv3DBase::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
}

void TQv3DText::SetFont(vcl::TFont* value) {
  FFont->Assign(value);
  FontReady = false;
  Update();
  Invalidate();
}

void TQv3DText::SetQuality(std::int32_t value) {
  FQuality = value;
  FontReady = false;
  Update();
  Invalidate();
}

void TQv3DText::SetExtrusion(std::int32_t value) {
  FExtrusion = value;
  FontReady = false;
  Update();
  Invalidate();
}

void TQv3DText::SetText(vcl::TStringList* value) {
  FText->Assign(value);
  Update();
  Invalidate();
}

// C++'s % truncates: the remainder takes the sign of value.
void TQv3DText::SetCurrentLine(std::int32_t value) {
  FCurrentLine = FText->Count() > 0 ? value % FText->Count() : 0;
  Update();
  Invalidate();
}

void TQv3DText::SetAnimationPeriod(std::int32_t value) {
  FAnimationPeriod = value;
  if (!Thread) return;
  if (Thread->Suspended()) Thread->Resume();
  Thread->Interval = value;
}

void TQv3DText::SetEffect(TQv3DEffect value) {
  FEffect = value;
  Paint();
}

std::string TQv3DText::GetCurrentText() const {
  if (FCurrentLine < 0 || FCurrentLine >= FText->Count()) return {};
  return (*FText)[FCurrentLine];
}

void TQv3DText::Reset() {
  FCurrentLine = 0;
  CalcTextLength();
  FRotateY = 0;
  FRotateX = 0;
  FRotateZ = 0;
  SetTranslateXY(0, 0);
  SetTranslateXY(1, 0);
  SetDistance(FMainEffect == qvZoomIn ? 1000 : FMainEffect == qvSWars ? 0 : 50);
}

void TQv3DText::DoReset() {
  if (OnReset) OnReset(this);
}

} // namespace qv3dtext
