# The README's commands. Each installs what is missing first (scripts/install-deps.sh).
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# ccache, when installed, keeps repeated builds (CI, the sanitizer build) short.
CCACHE := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths under the checkout are hashed relative to it, so every clone shares one cache.
export CCACHE_BASEDIR := $(CURDIR)
# The test suite with AddressSanitizer and UndefinedBehaviorSanitizer, leak checking on.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# libFuzzer targets, built with clang; FUZZ_SECONDS is each target's share of `make fuzz`.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test run bench clean sanitize fuzz fuzz-replay

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(CCACHE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

# Only the demo and what it links are built; FILE=path opens a scene.
run: configure
	cmake --build $(BUILD) --target qvdemo
	$(BUILD)/bin/qvdemo $(FILE)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

# Leaks inside the Mesa driver are the driver's; .ci/lsan.supp names only its libraries.
# Each package carries its own resource table under one name, so only globals of the same name
# and a different size count as ODR faults. install_and_use links a plain program against the
# installed libraries, which the sanitizer runtime cannot serve; the plain suite runs it.
# LeakSanitizer's tracer now and then crashes at exit while llvmpipe's threads run ("Tracer
# caught signal 11") after the test has passed: a test gets three tries. One test makes it crash
# every time under load (FIXME: find what of llvmpipe's the tracer trips on); it runs in the
# plain suite and, without leak checking, below. Under AddressSanitizer dlclose keeps a module
# mapped, so the test of unloading the design package runs in the plain suite only.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF $(CCACHE) \
	  "-DCMAKE_C_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
	  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_odr_violation=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j2 -E '^(install_and_use|ShownView.ChangingWorldMovesTheViewToTheNewOne|DesignPackageLoad.LeavesTheModuleListAndTakesItsClassesOffThePaletteWhenUnloaded)$$' \
	    --repeat until-pass:3
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -R '^ShownView.ChangingWorldMovesTheViewToTheNewOne$$'

# Fuzzes every target for FUZZ_SECONDS, keeping what it finds under fuzz-out/.
fuzz: deps
	bash fuzz/run.sh fuzz $(FUZZ_SECONDS)

# Replays every target's kept corpus and past findings once: what CI runs.
fuzz-replay: deps
	bash fuzz/run.sh replay

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
