# Vorna quick start:
#   make play   installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then every test

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the game and the tests need.
PACKAGES = cmake make g++ pkg-config \
           liballegro4-dev liballegro4.4 libx11-dev libasound2 libaldmb1-dev libdumb1-dev \
           libgtest-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra \
           xvfb xdotool x11-apps imagemagick sox

.PHONY: play test deps build soak fuzz clean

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

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/game && ./vorna

# The randomized soak test and the song loaders fed cut and damaged songs
# (the songs come from the normal build), built with AddressSanitizer and
# UBSan.
soak: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORNA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_soak test_songfuzz
	$(ASAN_BUILD)/test_soak
	VORNA_SONG_DIR=$(abspath $(BUILD))/game $(ASAN_BUILD)/test_songfuzz

# The files a player can put beside the game (vorna.cfg, vorna2.dat,
# sounds.dat, a saved game record), damaged at random and read under the
# same sanitizers for a bounded time; the data files come from the normal
# build.
fuzz: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORNA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_fuzz_files test_fuzz_record
	VORNA_FUZZ_DATA=$(abspath $(BUILD))/game VORNA_FUZZ_SECONDS=15 $(ASAN_BUILD)/test_fuzz_files
	VORNA_FUZZ_SECONDS=10 $(ASAN_BUILD)/test_fuzz_record

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) soak
	$(MAKE) fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
