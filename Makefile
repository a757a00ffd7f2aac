# The two commands of the README, and a few more for developers.
BUILD ?= build
WEB_BUILD ?= build-web
PORT ?= 8080
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: setup configure build run test bench bench-startup bench-startup-locked bench-web install deb deb-check fuzz clean setup-web web \
  serve solve-stats tour setup-a11y test-a11y

setup:
	./tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./tools/run.sh $(BUILD)/bin/tavrel

test: build web
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(WEB_BUILD) && $(WEB_ENV) ctest --output-on-failure

# The desktop game under the Orca screen reader: a keyboard game, a few minutes long, with
# what Orca said in $(BUILD)/a11y/speech.log.
setup-a11y:
	./tools/setup.sh orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core python3-pyatspi dbus-daemon libfaketime xvfb xauth xdotool x11-utils openbox

test-a11y: build setup-a11y
	./tests/a11y/orca_speech_test.sh $(BUILD)/bin/tavrel $(BUILD)/a11y

bench: build
	./tools/bench.sh $(BUILD)/bin

# The solver's table over DEALS deals per difficulty and level, from fixed seeds; then what
# producing a proven-winnable deal costs, over PRODUCE deals per difficulty and level.
DEALS ?= 1000
PRODUCE ?= $(DEALS)
solve-stats: configure
	cmake --build $(BUILD) -j $(JOBS) --target solve_stats
	$(BUILD)/bin/solve_stats $(DEALS)
	$(BUILD)/bin/solve_stats --produce $(PRODUCE)

# The page's budgets: the first visit's size, the first board against a floor page (VISITS fresh
# visits of each), one removal's work in WebAssembly against the native build.
VISITS ?= 9
bench-web: build web
	cmake --build $(BUILD) -j $(JOBS) --target bench_play nine_level_record
	$(WEB_ENV) node bench/web/bench_web.js $(WEB_BUILD) $(BUILD) $(VISITS)

bench-startup: build
	./tools/bench_startup.sh $(BUILD)/bin

bench-startup-locked: build
	./tools/bench_startup_locked.sh $(BUILD)/bin

# Screenshots of each window, menu and box in one language (TOUR_LANG=zh or en), in
# $(BUILD)/tour-$(TOUR_LANG), taken on a virtual screen with a window manager.
TOUR_LANG ?= en
tour: build
	xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; $(BUILD)/bin/tour --lang $(TOUR_LANG) $(BUILD)/tour-$(TOUR_LANG)'

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, tavrel_<version>_<arch>.deb in $(DEB_BUILD): its own release build with
# Debian's hardening flags, laid out as Debian lays out games. deb-check (as root) runs lintian
# on it, then, in a fresh Debian system made under $(DEB_BUILD)/clean (downloaded once, a few
# minutes), installs it with apt, starts it from its desktop entry on a virtual screen, and removes
# it; not part of make test, since it downloads packages. DEB_INSTALL=--no-install-recommends
# checks that what the package depends on is enough without what those packages recommend.
DEB_BUILD ?= build-deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: setup
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVREL_BENCH=OFF -DTAVREL_DEBIAN=ON \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS) --target tavrel
	cd $(DEB_BUILD) && cpack -G DEB

deb-check: deb
	./tools/check_deb.sh $(DEB_BUILD) $(DEB_INSTALL)

# The fuzz targets, in their own clang build; FUZZ_SECONDS bounds each run.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DTAVREL_FUZZ=ON -DTAVREL_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target record_file_fuzz record_text_fuzz game_record_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus/record_file $(FUZZ_BUILD)/corpus/record_text $(FUZZ_BUILD)/corpus/game_record
	$(FUZZ_BUILD)/bin/record_file_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	  $(FUZZ_BUILD)/corpus/record_file
	$(FUZZ_BUILD)/bin/record_text_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	  $(FUZZ_BUILD)/corpus/record_text
	$(FUZZ_BUILD)/bin/game_record_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=8192 \
	  $(FUZZ_BUILD)/corpus/game_record tests/fuzz/game_record_corpus

# The page: the same game compiled with Emscripten into a static folder, $(WEB_BUILD)/site.
# Debian's Emscripten finds its JavaScript modules only through NODE_PATH when the node on the
# path is not Debian's; its tests run under that node.
WEB_ENV = NODE_PATH=/usr/share/nodejs
setup-web:
	./tools/setup_web.sh

web: setup-web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node tools/serve_site.js $(WEB_BUILD)/site $(PORT)

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(DEB_BUILD)
