// A Qt form holding the six components, read by the form loader: every stored property reads
// back, references between components are resolved whatever their order in the file, and each
// component sees the loading its own code expects (csLoading while its properties are read,
// Loaded after, its window only then).
#include <forms/component_host.h>
#include <forms/form_loader.h>
#include <qv3d/qv3d.h>
#include <qv3dtext/qv3dtext.h>
#include <qvman3d/qvman3d.h>
#include <qvpan/qvpan.h>
#include <qvwallp/qvwallp.h>
#include <vcl/published_properties.h>

#include <QColor>
#include <QFile>
#include <QFont>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

const QString formsDir = QV_TEST_DATA_DIR "/forms";

class FormLoading : public ::testing::Test {
protected:
  void SetUp() override {
    QFile file(formsDir + "/all_components.ui");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    vcl::TFormLoader loader;
    loader.setWorkingDirectory(formsDir);
    form.reset(loader.Load(&file));
    ASSERT_TRUE(form) << loader.errorString().toStdString();
  }

  vcl::TComponentHost* Host(const char* name) const {
    auto* host = dynamic_cast<vcl::TComponentHost*>(form->findChild<QWidget*>(name));
    EXPECT_TRUE(host) << name;
    return host;
  }

  template <class T>
  T* Component(const char* name) const {
    vcl::TComponentHost* host = Host(name);
    return host ? dynamic_cast<T*>(host->Component()) : nullptr;
  }

  std::unique_ptr<QWidget> form;
};

TEST_F(FormLoading, EveryStoredPropertyReadsBackAsStored) {
  struct Case {
    const char* component;
    const char* property;
    QVariant stored;
  };
  const Case cases[] = {
    {"world", "MaxVertices", 500},
    {"world", "RunVertices", 120},
    {"view", "World", QString("world")},
    {"view", "Color", QColor(0, 0, 128)},
    {"view", "Distance", 250},
    {"view", "RenderFilled", false},
    {"panel", "Open", false},
    {"panel", "ShadowType", static_cast<int>(qvpan::qvsSolid)},
    {"panel", "Options", 1},
    {"panel", "AnimationTime", 0},
    {"panel", "Constraints.MinHeight", 50},
    {"text", "Text", QStringList{"Ardex", "Größe"}},
    {"text", "AnimationPeriod", 40},
    {"man", "ManColor", QColor(255, 0, 0)},
    {"man", "RotateY", 30},
    {"wallpaper", "Enabled", false},
  };
  for (const Case& c : cases) {
    vcl::TComponentHost* host = Host(c.component);
    ASSERT_TRUE(host);
    QVariant read = host->property(c.property);
    ASSERT_TRUE(read.isValid()) << c.component << "." << c.property;
    if (read.metaType() != c.stored.metaType()) read.convert(c.stored.metaType());
    EXPECT_EQ(read, c.stored) << c.component << "." << c.property;
  }
  // Enumerations and sets by their members' names, as the form stores them.
  EXPECT_EQ(Component<qv3d::TQv3DView>("view")->MouseInteract(), qv3d::qviRotateSceneXY);
  EXPECT_EQ(Component<qvman3d::TQv3DManView>("man")->ManType(), qvman3d::qvmWoman);
  EXPECT_EQ(Component<qv3dtext::TQv3DText>("text")->Effect(),
            (qv3dtext::TQv3DEffect{qv3dtext::qvRotateY, qv3dtext::qvZoomIn}));
  EXPECT_EQ(Component<qv3dtext::TQv3DText>("text")->MainEffect(), qv3dtext::qvRotateY);
  // Fonts and pictures through their own classes.
  auto* panel = Component<qvpan::TQvPanel>("panel");
  EXPECT_EQ(panel->CaptionFont()->Name(), "Courier New");
  EXPECT_TRUE(panel->CaptionFont()->Style().Contains(vcl::fsBold));
  EXPECT_EQ(Component<qv3dtext::TQv3DText>("text")->Font()->Name(), "Times New Roman");
  EXPECT_EQ(Component<qv3dtext::TQv3DText>("text")->Font()->Size(), 20);
  EXPECT_EQ(Component<qvwallp::TQvWallPaper>("wallpaper")->Picture()->Width(), 8);
  // The text control's lines are Windows-1252 bytes.
  EXPECT_EQ(Component<qv3dtext::TQv3DText>("text")->Text()->Strings(1), "Gr\xf6\xdf" "e");
}

TEST_F(FormLoading, OnlyWhatTheFormStoresDiffersFromTheDefaults) {
  const std::map<std::string, std::vector<std::string>> stored = {
    {"world", {"MaxVertices", "RunVertices"}},
    {"view", {"Color", "Distance", "World", "MouseInteract", "RenderFilled"}},
    {"panel", {"AnimationTime", "Options", "ShadowType", "Open", "CaptionFont",
               "Constraints.MinHeight"}},
    {"wallpaper", {"Picture", "Enabled"}},
    {"text", {"Font", "Text", "AnimationPeriod", "Effect", "MainEffect"}},
    {"man", {"ManColor", "RotateY", "ManType"}},
  };
  for (const auto& [name, properties] : stored) {
    vcl::TComponentHost* host = Host(name.c_str());
    ASSERT_TRUE(host);
    vcl::TComponent& component = *host->Component();
    std::vector<std::string> differing =
        vcl::NonDefaultProperties(component, *vcl::PublishedClassOf(component));
    std::vector<std::string> expected = properties;
    std::ranges::sort(differing);
    std::ranges::sort(expected);
    EXPECT_EQ(differing, expected) << name;
  }
}

TEST_F(FormLoading, ComponentsAreLoadedAndReferencesResolvedWhateverTheirOrder) {
  for (const char* name : {"world", "view", "panel", "wallpaper", "text", "man"}) {
    vcl::TComponentHost* host = Host(name);
    ASSERT_TRUE(host);
    vcl::TComponentState state = host->Component()->ComponentState();
    EXPECT_FALSE(state.Contains(vcl::csLoading) || state.Contains(vcl::csDesigning)) << name;
    EXPECT_EQ(host->Component()->Name(), name);
  }
  // The view comes before the world in the file.
  EXPECT_EQ(Component<qv3d::TQv3DView>("view")->World(), Component<qv3d::TQv3DWorld>("world"));
  // The world is not a control: nothing of it shows at run time.
  EXPECT_TRUE(Host("world")->isHidden());
}

TEST_F(FormLoading, ControlsInsideAPanelAreThePanelsChildren) {
  auto* panel = Component<qvpan::TQvPanel>("panel");
  auto* wallpaper = Component<qvwallp::TQvWallPaper>("wallpaper");
  EXPECT_EQ(wallpaper->Parent(), panel);
  EXPECT_EQ(wallpaper->Left(), 20);
  EXPECT_EQ(wallpaper->Top(), 40);
}

TEST_F(FormLoading, AFoldedPanelFoldsAtOnceAndHidesItsChildrenAtTheFirstPaint) {
  auto* panel = Component<qvpan::TQvPanel>("panel");
  EXPECT_FALSE(panel->Open());
  // Folded to its caption bar, held at the stored minimum height.
  EXPECT_EQ(panel->Height(), 50);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTest::qWait(20);
  EXPECT_FALSE(Component<qvwallp::TQvWallPaper>("wallpaper")->Visible());
  // The host Designer and forms see follows the folded panel.
  EXPECT_EQ(Host("panel")->height(), panel->Height());
}

TEST_F(FormLoading, TheTextAnimatesAndTheFigureIsLoadedOnceTheirWindowsAreMade) {
  auto* text = Component<qv3dtext::TQv3DText>("text");
  EXPECT_TRUE(text->HandleAllocated());
  EXPECT_TRUE(text->Thread);
  auto* man = Component<qvman3d::TQv3DManView>("man");
  EXPECT_TRUE(man->HandleAllocated());
  EXPECT_GT(man->World()->GetObjectsCount(), 0);
}

// A component read from a form has no window and no thread until the whole form is read.
TEST(FormLoadingOrder, NothingStartsBeforeTheFormIsRead) {
  QWidget form;
  auto* text = new vcl::TComponentHost(vcl::ClassOf<qv3dtext::TQv3DText>(), &form, vcl::hmLoading);
  auto* control = dynamic_cast<qv3dtext::TQv3DText*>(text->Component());
  EXPECT_TRUE(control->ComponentState().Contains(vcl::csLoading));
  EXPECT_FALSE(control->HandleAllocated());
  vcl::FinishLoading();
  EXPECT_FALSE(control->ComponentState().Contains(vcl::csLoading));
  EXPECT_TRUE(control->HandleAllocated());
  EXPECT_TRUE(control->Thread);
}

} // namespace
