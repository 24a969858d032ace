# Vorna quick start:
#   make play   installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then every test

BUILD      ?= build
DEB_BUILD  ?= build-deb
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the game and the tests need.
PACKAGES = cmake make g++ pkg-config \
           liballegro4-dev liballegro4.4 libx11-dev libasound2 libaldmb1-dev libdumb1-dev \
           libgtest-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra \
           xvfb xdotool x11-apps imagemagick sox \
           desktop-file-utils appstream man-db lintian dpkg-dev fakeroot file

.PHONY: play test deps configure data build asan soak fuzz deb deb-check clean

# The sound libraries' own lasting memory is not reported as a leak.
LSAN = LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp):print_suppressions=0

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Some packages are missing. Please run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# WERROR=ON makes every compiler warning an error; `make test` builds so.
# Left empty, the build folder keeps what it was made with.
WERROR ?=

CONFIGURE_BUILD = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(WERROR),-DVORNA_WERROR=$(WERROR))

configure: deps
	$(CONFIGURE_BUILD)

# The generated data alone (pictures, sounds, songs, icons, the fonts'
# source). The sanitizer build and the package build take it from the
# normal build folder rather than building and running the generators again.
data: configure
	cmake --build $(BUILD) -j $(JOBS) --target vorna_data vorna_fonts

build: data
	cmake --build $(BUILD) -j $(JOBS)
DATA_FROM = -DVORNA_DATA_FROM=$(abspath $(BUILD))

play: build
	cd $(BUILD)/game && ./vorna

# The tests of soak and fuzz, built with AddressSanitizer and UBSan.
CONFIGURE_ASAN = cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORNA_SANITIZE=ON $(DATA_FROM)
ASAN_TARGETS = test_soak test_songfuzz test_fuzz_files test_fuzz_record
asan: build
	$(CONFIGURE_ASAN)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_TARGETS)

# The randomized soak test and the song loaders fed cut and damaged songs
# (the songs come from the normal build), under the sanitizers.
soak: asan
	$(LSAN) $(ASAN_BUILD)/test_soak
	$(LSAN) VORNA_SONG_DIR=$(abspath $(BUILD))/game $(ASAN_BUILD)/test_songfuzz

# The files a player can put beside the game (vorna.cfg, vorna2.dat,
# sounds.dat, a saved game record), damaged at random and read under the
# same sanitizers; the data files come from the normal build. Each run
# takes a fresh seed and FUZZ_SCALE times the cases of a test run; both are
# printed, and VORNA_FUZZ_SEED=<seed> make fuzz runs the same cases again.
FUZZ_SCALE ?= 4
fuzz: asan
	@seed=$${VORNA_FUZZ_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}; \
	echo "fuzzing with VORNA_FUZZ_SEED=$$seed VORNA_FUZZ_SCALE=$(FUZZ_SCALE)"; \
	export VORNA_FUZZ_SEED=$$seed VORNA_FUZZ_SCALE=$(FUZZ_SCALE); \
	$(LSAN) VORNA_FUZZ_DATA=$(abspath $(BUILD))/game $(ASAN_BUILD)/test_fuzz_files && \
	$(LSAN) $(ASAN_BUILD)/test_fuzz_record

# While the tests run (they leave much of the processor idle, waiting on
# the game's screen), the sanitizer build and the package build are made at
# the lowest priority beside them, into a log shown if they fail. Then soak,
# fuzz and the package's check run side by side, each one's output in one
# piece.
SIDE_LOG = $(BUILD)/side_builds.log
test: WERROR = ON
test: build
	@echo "The sanitizer and package builds run beside the tests, at low priority (log: $(SIDE_LOG))"
	@( $(CONFIGURE_ASAN) && nice -n 19 cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_TARGETS) && \
	   $(CONFIGURE_DEB) && nice -n 19 cmake --build $(DEB_BUILD) -j $(JOBS) --target $(DEB_TARGETS) \
	 ) > $(SIDE_LOG) 2>&1 & side=$$!; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)); tests=$$?; \
	wait $$side; built=$$?; \
	if [ $$built != 0 ]; then cat $(SIDE_LOG); echo "The sanitizer or package build failed (above)"; exit 1; fi; \
	echo "The sanitizer and package builds are made."; \
	exit $$tests
	$(MAKE) -j $(JOBS) --output-sync=target soak fuzz deb-check

# The Debian package in Debian's games layout (/usr/games/vorna, the data
# in /usr/share/games/vorna), built in its own folder.
# Debian's hardening flags.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

CONFIGURE_DEB = cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORNA_DEBIAN_LAYOUT=ON \
	      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	      -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	      -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	      -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" $(DATA_FROM)
DEB_TARGETS = vorna vorna-arena vorna_data vorna_dist

# The programs are built here; the data comes from the normal build.
deb: data
	$(CONFIGURE_DEB)
	cmake --build $(DEB_BUILD) -j $(JOBS) --target $(DEB_TARGETS)
	cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/vorna_*.deb

# The package passes lintian and holds the games layout.
deb-check: deb
	bash tests/dist/check_deb.sh $(DEB_BUILD)/vorna_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DEB_BUILD)
