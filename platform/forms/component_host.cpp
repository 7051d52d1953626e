// The host widget: its component's life, where the component's control shows, the geometry
// kept equal on both sides, and the loading of the components of one form.
#include "component_host.h"

#include "palette_icon.h"

#include <vcl/bitmap.h>
#include <vcl/canvas.h>
#include <vcl/frame3d.h>
#include <vcl/published_properties.h>
#include <vcl/qt_published_properties.h>
#include <vcl/win_control.h>
#include <vcl/window.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vcl {

// Owns the hosted component, as a form owns its components; designing, it hands csDesigning
// to the component while the component is being constructed.
class TComponentHost::TRoot : public TComponent {
public:
  explicit TRoot(TComponentHost& host) : TComponent(nullptr), Host(host) {}
  TComponentHost& Host;
};

namespace {

// The size of the tile a component that is not a control shows in a designed form.
constexpr int designTileSize = 28;

std::vector<QPointer<TComponentHost>>& PendingHosts() {
  static std::vector<QPointer<TComponentHost>> hosts;
  return hosts;
}

bool Designing(const TComponent& component) {
  return component.ComponentState().Contains(csDesigning);
}

// The components of every host in widget's window: the form a reference may point into.
std::vector<TComponent*> FormComponents(const QWidget& widget) {
  std::vector<TComponent*> components;
  for (QWidget* child : widget.window()->findChildren<QWidget*>())
    if (auto* host = dynamic_cast<TComponentHost*>(child); host && host->Component())
      components.push_back(host->Component());
  return components;
}

// A reference written outside loading (in Designer's property editor) may name any component
// of the referrer's form.
std::vector<TComponent*> ReferenceCandidates(TComponent& referrer) {
  auto* root = dynamic_cast<const TComponentHost::TRoot*>(referrer.Owner());
  return root ? FormComponents(root->Host) : std::vector<TComponent*>{};
}

} // namespace

TComponentHost::TComponentHost(const TComponentClass& componentClass, QWidget* parent,
                               THostMode mode)
    : QWidget(parent), class_(componentClass), published_(FindPublishedClass(class_.ClassName())),
      root_(std::make_unique<TRoot>(*this)) {
  static const bool candidatesInstalled = (SetReferenceCandidates(ReferenceCandidates), true);
  (void)candidatesInstalled;
  if (mode == hmDesigning) root_->SetDesigning(true);
  TComponent* component = class_.Create(root_.get());
  connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
    if (TComponent* hosted = Component()) hosted->SetName(name.toStdString());
  });
  if (!Control() && Designing(*component)) resize(designTileSize, designTileSize);
  if (mode == hmRunning) {
    Attach();
    return;
  }
  component->SetLoading(true);
  if (PendingHosts().empty() && QCoreApplication::instance())
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { FinishLoading(); },
                              Qt::QueuedConnection);
  PendingHosts().emplace_back(this);
}

// A host inside this one holds a control that is this component's child: it goes first, so
// that every component is freed by its own host.
TComponentHost::~TComponentHost() {
  // Not findChildren<TComponentHost*>: the class has no static meta-object of its own.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (auto* inner = dynamic_cast<TComponentHost*>(child)) delete inner;
  Detach();
  root_.reset();
  site_.reset();
}

TComponent* TComponentHost::Component() const {
  return root_ && root_->ComponentCount() > 0 ? root_->Components(0) : nullptr;
}

TControl* TComponentHost::Control() const { return dynamic_cast<TControl*>(Component()); }

const QMetaObject* TComponentHost::metaObject() const {
  return published_ ? PublishedMetaObject(*published_, &QWidget::staticMetaObject)
                    : &QWidget::staticMetaObject;
}

void* TComponentHost::qt_metacast(const char* className) {
  if (className && std::strcmp(className, metaObject()->className()) == 0) return this;
  return QWidget::qt_metacast(className);
}

// A form sets the host's geometry among the component's properties, before those that depend
// on the size (a panel stored folded remembers the height it unfolds to): the control takes it
// at once, as the framework reads a control's bounds first.
int TComponentHost::qt_metacall(QMetaObject::Call call, int id, void** arguments) {
  id = QWidget::qt_metacall(call, id, arguments);
  if (call == QMetaObject::WriteProperty && id < 0 && Loading()) ControlFollowsHost();
  TComponent* component = Component();
  if (id < 0 || !published_ || !component) return id;
  return PublishedMetaCall(*component, *published_, call, id, arguments);
}

TWinControl* TComponentHost::ContainerControl() const {
  auto* outer = dynamic_cast<TComponentHost*>(parentWidget());
  auto* container = outer ? dynamic_cast<TWinControl*>(outer->Control()) : nullptr;
  return container && container->ControlStyle.Contains(csAcceptsControls) ? container : nullptr;
}

void TComponentHost::Attach() {
  TControl* control = Control();
  attached_ = true;
  if (!control) {
    if (Component() && !Designing(*Component())) hide();
    return;
  }
  auto* windowed = dynamic_cast<TWinControl*>(control);
  TWinControl* container = ContainerControl();
  if (container) {
    control->SetParent(container);
  } else if (windowed) {
    windowed->SetParentWindow(this);
  } else {
    site_ = std::make_unique<TWinControl>(nullptr);
    site_->SetBounds(0, 0, control->Width(), control->Height());
    site_->SetParentWindow(this);
    control->SetParent(site_.get());
  }
  if (windowed && windowed->HandleAllocated()) {
    watchedWindow_ = windowed->Handle();
    watchedWindow_->installEventFilter(this);
  }
  UpdateMouseTransparency();
  HostFollowsControl();
}

void TComponentHost::Detach() {
  if (!attached_) return;
  attached_ = false;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = nullptr;
  TControl* control = Control();
  if (!control) return;
  control->SetParent(nullptr);
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->SetParentWindow(nullptr);
  site_.reset();
}

bool TComponentHost::Loading() const {
  return Component() && Component()->ComponentState().Contains(csLoading);
}

void TComponentHost::ControlFollowsHost() {
  TControl* control = Control();
  if (!control || following_) return;
  following_ = true;
  if (ContainerControl()) {
    control->SetBounds(x(), y(), width(), height());
  } else {
    if (site_) site_->SetBounds(0, 0, width(), height());
    control->SetBounds(0, 0, width(), height());
  }
  following_ = false;
}

void TComponentHost::HostFollowsControl() {
  TControl* control = Control();
  if (!control || following_) return;
  following_ = true;
  if (ContainerControl())
    setGeometry(control->Left(), control->Top(), control->Width(), control->Height());
  else
    resize(control->Width(), control->Height());
  following_ = false;
}

void TComponentHost::UpdateMouseTransparency() {
  bool designing = Component() && Designing(*Component());
  setAttribute(Qt::WA_TransparentForMouseEvents, ContainerControl() && !designing);
}

bool TComponentHost::event(QEvent* event) {
  switch (event->type()) {
  case QEvent::ParentChange:
    if (attached_) {
      Detach();
      Attach();
    }
    break;
  case QEvent::Move:
  case QEvent::Resize:
    if (attached_) ControlFollowsHost();
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

bool TComponentHost::eventFilter(QObject* watched, QEvent* event) {
  const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
  if (watched == watchedWindow_ && moved)
    HostFollowsControl();
  return QWidget::eventFilter(watched, event);
}

// A component that is not a control shows, while designing, its palette image on a raised tile.
void TComponentHost::paintEvent(QPaintEvent* event) {
  (void)event;
  TComponent* component = Component();
  if (!component || Control() || !Designing(*component)) return;
  TBitmap tile;
  tile.SetSize(width(), height());
  tile.Canvas()->Brush()->SetColor(clBtnFace);
  TRect frame = Rect(0, 0, width(), height());
  tile.Canvas()->FillRect(frame);
  Frame3D(tile.Canvas(), frame, clBtnHighlight, clBtnShadow, 1);
  QPainter painter(this);
  painter.drawImage(0, 0, tile.Image());
  QImage icon = PaletteIcon(class_);
  painter.drawImage((width() - icon.width()) / 2, (height() - icon.height()) / 2, icon);
}

void FinishLoading() {
  std::vector<QPointer<TComponentHost>> hosts = std::exchange(PendingHosts(), {});
  std::vector<TComponent*> loading;
  std::vector<TComponent*> forms;
  for (const QPointer<TComponentHost>& host : hosts) {
    if (!host || !host->Component()) continue;
    loading.push_back(host->Component());
    for (TComponent* component : FormComponents(*host))
      if (std::ranges::find(forms, component) == forms.end()) forms.push_back(component);
  }
  for (const std::string& unresolved : ResolvePendingReferences(forms))
    qWarning("%s", unresolved.c_str());
  for (TComponent* component : loading) component->Loaded();
  for (const QPointer<TComponentHost>& host : hosts)
    if (host) host->Attach();
}

} // namespace vcl
